// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ComponentExport.h"
#include "nivlo/framework/RecordList.h"

#include <QString>

// The plain-text listing of the whole explanation library that the library
// window prints and the program's list command writes: a title line, then
// the explanations in list order, each run of rows of one group headed by
// that group's name. Lines end with CR LF.
namespace nivlo::dialogs::ExpListing {

// The texts of the listing's own lines, as the login's language gives them.
struct ListingTexts
{
    QString title;        // the first line
    QString groupHeader;  // put before a group's name
};

// "凭证摘要库：编码 - 摘要" and "摘要类别：", translated.
NIVLO_COMPONENT_EXPORT ListingTexts translatedTexts();

// The listing of the explanations, rows ordered by group id then code, with
// the names of the groups. A run of rows with the same group id gets a
// header when the group is in the groups list; rows of group 0 at the start
// get none. Raises where an explanation's group id is not a number.
NIVLO_COMPONENT_EXPORT QString buildListing(const framework::RecordList &explanations,
                                            const framework::RecordList &groups,
                                            const ListingTexts &texts);

// What an explanation shows in the tree and in the listing: its code, " - "
// and its text; a null or empty field adds nothing.
QString explanationCaption(const framework::RecordFields &row);

// The same of the rows of a list, read without making them.
class Captions
{
public:
    explicit Captions(const framework::RecordList &explanations);
    QString of(qint32 position) const;

private:
    framework::RecordList::Field m_code;
    framework::RecordList::Field m_text;
};

}  // namespace nivlo::dialogs::ExpListing
