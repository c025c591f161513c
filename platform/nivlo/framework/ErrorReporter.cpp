// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/ErrorReporter.h"

#include "nivlo/automation/ErrorObject.h"

#include <QDebug>

namespace nivlo::framework {

using automation::Args;
using automation::Error;
using automation::MemberTable;

namespace {

// Passes errors, messages and focus notices from the component to whichever presenter is
// installed, with this log writer as the fallback. Calls arrive either directly on the single
// reporter or by name through its member table, whose entries unpack the arguments and call the
// same methods. A handler's caught exception takes the path through reportCurrentException(),
// which wraps it in a Variant that ReportError() turns back into an Error.
class LogPresenter : public ErrorPresenter
{
public:
    void presentError(const Error &error) override
    {
        qWarning().noquote() << QStringLiteral("Error %1 (%2): %3")
                                    .arg(error.number())
                                    .arg(error.source(), error.description());
    }
    void presentMessage(const QString &message) override { qInfo().noquote() << message; }
};

}  // namespace

ErrorReporter::ErrorReporter() : m_presenter(std::make_shared<LogPresenter>())
{}

ErrorReporter &ErrorReporter::instance()
{
    // Held by a shared pointer so that it can travel inside a Variant too.
    static const auto kReporter = std::shared_ptr<ErrorReporter>(new ErrorReporter);
    return *kReporter;
}

void ErrorReporter::ReportError(const Variant &error, VariantArray &args)
{
    (void)args;
    m_presenter->presentError(automation::errorFromVariant(error));
}

void ErrorReporter::ShowMessage(const QString &message)
{
    m_presenter->presentMessage(message);
}

void ErrorReporter::TextGotFocus(const Variant &textBox)
{
    m_presenter->textGotFocus(textBox);
}

std::shared_ptr<ErrorPresenter> ErrorReporter::setPresenter(
    std::shared_ptr<ErrorPresenter> presenter)
{
    // Null is replaced before the swap, so m_presenter is never null and the reporting methods can
    // use it unchecked.
    if (!presenter)
        presenter = std::make_shared<LogPresenter>();
    std::swap(m_presenter, presenter);
    return presenter;
}

const MemberTable<ErrorReporter> &ErrorReporter::members()
{
    static const auto kTable =
        MemberTable<ErrorReporter>()
            .method(QStringLiteral("ReportError"), 1, 2,
                    [](ErrorReporter &self, Args &args) {
                        // The second argument is optional, and anything but an array counts as
                        // none. An array is copied, so changes to it would not reach the caller.
                        VariantArray extra = args.size() > 1 && args[1].value().isArray()
                                                 ? args[1].value().toArray()
                                                 : VariantArray();
                        self.ReportError(args[0].value(), extra);
                        return Variant();
                    })
            .method(QStringLiteral("ShowMessage"), 1, 1,
                    [](ErrorReporter &self, Args &args) {
                        self.ShowMessage(args[0].value().toString());
                        return Variant();
                    })
            .method(QStringLiteral("TextGotFocus"), 1, 1, [](ErrorReporter &self, Args &args) {
                self.TextGotFocus(args[0].value());
                return Variant();
            });
    return kTable;
}

void reportCurrentException(const QString &source)
{
    const Error error = automation::errorFromCurrentException(source);
    // Set before reporting, so that a presenter which looks up the current error finds this one.
    automation::CurrentError::set(error);
    VariantArray noArguments;
    ErrorReporter::instance().ReportError(automation::errorToVariant(error), noArguments);
}

}  // namespace nivlo::framework
