// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/VoucherExpGroupUpdate.h"

#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/service/ServiceCall.h"

namespace nivlo::ledger::service {

using automation::Args;
using automation::Variant;

namespace {

// Maps the late-bound Create, Update and Delete calls for explanation groups onto createGroup,
// renameGroup and deleteGroup of the storage. The first argument, the property string, serves
// twice in each call: it selects the library and helps to name the author of the change. Only the
// name and the seen version are taken from a record, and a missing name reaches the storage as an
// empty text.
QString nameOf(const Variant &record)
{
    return optionalText(recordField(record, GroupFieldName::kName));
}

}  // namespace

const automation::MemberTable<VoucherExpGroupUpdate> &VoucherExpGroupUpdate::members()
{
    static const auto kTable =
        automation::MemberTable<VoucherExpGroupUpdate>()
            .method(
                QStringLiteral("Create"), 2, 2,
                [](VoucherExpGroupUpdate &, Args &args) {
                    return automation::asMember(
                        QStringLiteral("VoucherExpGroupUpdate.Create"), [&] {
                            return Variant(
                                libraryFor(args[0].value())
                                    ->createGroup(nameOf(args[1].value()),
                                                  authorOf(args[0].value(),
                                                           storage::WritingDialog::kGroupDialog)));
                        });
                })
            .method(
                QStringLiteral("Update"), 3, 3,
                [](VoucherExpGroupUpdate &, Args &args) {
                    return automation::asMember(
                        QStringLiteral("VoucherExpGroupUpdate.Update"), [&] {
                            // The id comes from the argument alone; an FGroupID inside the record
                            // is not looked at.
                            const qint32 id = args[1].value().toInt32();
                            libraryFor(args[0].value())
                                ->renameGroup(id, nameOf(args[2].value()),
                                              seenVersion(args[2].value()),
                                              authorOf(args[0].value(),
                                                       storage::WritingDialog::kGroupDialog));
                            // Assigned after the rename, so a refused rename leaves the caller's
                            // argument untouched. The caller gets back the converted number: an id
                            // passed as the text "7" returns as the integer 7.
                            args[1].assign(id);
                            return Variant(id);
                        });
                })
            // A third argument, the row as listed, names the version the caller saw.
            .method(QStringLiteral("Delete"), 2, 3, [](VoucherExpGroupUpdate &, Args &args) {
                return automation::asMember(QStringLiteral("VoucherExpGroupUpdate.Delete"), [&] {
                    libraryFor(args[0].value())
                        ->deleteGroup(
                            args[1].value().toInt32(),
                            args.size() > 2 ? seenVersion(args[2].value()) : 0,
                            authorOf(args[0].value(), storage::WritingDialog::kGroupDialog));
                    return Variant();
                });
            });
    return kTable;
}

}  // namespace nivlo::ledger::service
