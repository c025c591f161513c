// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/dialogs/frmNivlo.h"
#include "nivlo/dialogs/frmVchGroup.h"
#include "nivlo/automation/Variant.h"
#include "nivlo/framework/RecordFields.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/RecordingPresenter.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

namespace nivlo::testing {

// The host around the library window in tests: a property store publishing a
// simplified-Chinese login (nothing is translated), and the two list
// components of the data service answering from the groups and explanations
// held here, read afresh at every call. Errors reported go to `reporter`.
// Each fixture starts and ends with a freshly loaded component, and starts
// with nothing remembered in the component's user settings.
class LibraryHost
{
public:
    struct Explanation
    {
        qint32 id;
        QString number;
        QString text;
        qint32 groupId;
        automation::Variant collect;
    };

    LibraryHost();
    ~LibraryHost();

    // Groups 1 差旅费 and 2 办公费 with explanations, 3 空类别 without:
    // 10 "01 出差补助" (collect 0) and 11 "02 报销差旅费" (collect 1) under 1,
    // 20 "01 购买办公用品" (collect 2) under 2.
    void fillSampleLibrary();

    QString propsString = QStringLiteral("UserID=16;UserName=王明;Language=CHS;AcctDB=demo");
    std::vector<std::pair<qint32, QString>> groups;
    std::vector<Explanation> explanations;

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeComponent store;
    FakeComponent groupInfo;
    FakeComponent expInfo;
    // The font loader gives every language the default fonts.
    FakeComponent fontLoader;
    FakeComponent helpTool;
    ReporterRecording reporter;
};

// Runs steps inside the library window's modal showing, once it is active
// (its first activation has run). Use before calling the method that opens it.
void whenShown(std::function<void(dialogs::frmNivlo &window)> steps);
// The same inside the group dialog's modal showing.
void whenGroupDialogShown(std::function<void(dialogs::frmVchGroup &dialog)> steps);

// Real mouse and key input on the library tree.
void clickNode(ui::TreeView &tree, const QString &key);
void doubleClickNode(ui::TreeView &tree, const QString &key);
// A double-click at that point of a view's viewport, as the window system
// delivers it: a click, then the double-click and its release.
void doubleClickAt(QWidget *viewport, QPoint point);
// Selects a group by clicking it and opens it with the Right key.
void expandGroup(ui::TreeView &tree, const QString &groupKey);

// The record toolbar of the library window: a mouse click on the tool of
// that key, and whether the tool band's tool is enabled.
void clickTool(const dialogs::frmNivlo &window, const char *key);
bool toolEnabled(const dialogs::frmNivlo &window, const char *key);
// Selects the explanation's node and shows the edit tab, which makes it current.
void editExplanation(const dialogs::frmNivlo &window, qint32 id);
// Replaces the text of the box by typing it, one key event per character.
void typeInto(ui::TextBox *box, const QString &text);
// Types the text into whatever has the focus, one key event per character,
// as a keyboard (or, for Chinese, an input method) delivers it.
void typeKeys(const QString &text);

// A row of the pick history as the pick service lists it.
framework::RecordFieldsPtr pickRow(qint32 id, qint32 count, double lastPicked);

}  // namespace nivlo::testing
