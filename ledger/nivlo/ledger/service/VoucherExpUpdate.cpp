// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/VoucherExpUpdate.h"

#include "nivlo/ledger/service/ExplanationFields.h"
#include "nivlo/ledger/service/ServiceCall.h"
#include "nivlo/ledger/tasks/LoginObject.h"

namespace nivlo::ledger::service {

using automation::Args;
using automation::Variant;

namespace {

// Writes explanations on behalf of late-bound callers. The record is flattened into a
// storage::Explanation, with missing texts empty and missing numbers 0, and goes to the storage
// with a fence from the published login and the author of the change. Create is fenced by the
// function for adding; Update and Delete share the one for changing. The checks on the content are
// left to the storage, whose errors pass out through the member call.
storage::Explanation explanationOf(const Variant &record, qint32 id)
{
    const Variant collect = recordField(record, ExplanationFieldName::kCollect);
    // The values are matched to the members of Explanation by position, so their order here must
    // follow its declaration. The flag is reduced to 0 or 1: a True that arrives as -1 is stored
    // as 1, and an empty or null value becomes 0 without being converted.
    return {id, optionalText(recordField(record, ExplanationFieldName::kCode)),
            optionalText(recordField(record, ExplanationFieldName::kText)),
            optionalInteger(recordField(record, ExplanationFieldName::kGroupId)),
            qint16(!collect.isEmpty() && !collect.isNull() && collect.toBool() ? 1 : 0),
            seenVersion(record)};
}

}  // namespace

const automation::MemberTable<VoucherExpUpdate> &VoucherExpUpdate::members()
{
    static const auto kTable =
        automation::MemberTable<VoucherExpUpdate>()
            .method(QStringLiteral("Create"), 2, 2,
                    [](VoucherExpUpdate &, Args &args) {
                        return automation::asMember(QStringLiteral("VoucherExpUpdate.Create"), [&] {
                            // The id is 0 because the row has none yet; the one returned to the
                            // host comes from createExplanation.
                            const storage::Explanation explanation =
                                explanationOf(args[1].value(), 0);
                            return Variant(
                                libraryFor(args[0].value())
                                    ->createExplanation(
                                        explanation,
                                        tasks::publishedLoginFence(
                                            tasks::TaskFunction::kAddExplanation),
                                        authorOf(args[0].value(),
                                                 storage::WritingDialog::kLibraryWindow)));
                        });
                    })
            .method(QStringLiteral("Update"), 3, 3,
                    [](VoucherExpUpdate &, Args &args) {
                        return automation::asMember(QStringLiteral("VoucherExpUpdate.Update"), [&] {
                            // This id decides which row is written. An FVoucherExpID in the record
                            // is ignored, so a record copied from another row cannot redirect the
                            // update.
                            const qint32 id = args[1].value().toInt32();
                            libraryFor(args[0].value())
                                ->updateExplanation(
                                    explanationOf(args[2].value(), id),
                                    tasks::publishedLoginFence(
                                        tasks::TaskFunction::kChangeExplanation),
                                    authorOf(args[0].value(),
                                             storage::WritingDialog::kLibraryWindow));
                            // Reached only when the storage accepted the update; after an error
                            // the caller's id argument keeps its value.
                            args[1].assign(id);
                            return Variant(id);
                        });
                    })
            // A third argument, the row as listed, names the version the caller saw.
            .method(QStringLiteral("Delete"), 2, 3, [](VoucherExpUpdate &, Args &args) {
                return automation::asMember(QStringLiteral("VoucherExpUpdate.Delete"), [&] {
                    // The row is identified by the second argument, and only the version is taken
                    // from the optional third. Without it the version is 0, as for a record that
                    // carries none.
                    libraryFor(args[0].value())
                        ->deleteExplanation(
                            args[1].value().toInt32(),
                            tasks::publishedLoginFence(tasks::TaskFunction::kChangeExplanation),
                            args.size() > 2 ? seenVersion(args[2].value()) : 0,
                            authorOf(args[0].value(), storage::WritingDialog::kLibraryWindow));
                    return Variant();
                });
            });
    return kTable;
}

}  // namespace nivlo::ledger::service
