/*
 * Puts a question to the user in a modal box, or answers it from a queue of preset answers. While
 * a ScopedMessageBoxAnswers lives, ask() records the request and takes the front answer. Without a
 * scope, or once its queue is empty, the real box is shown and the request is not recorded. The
 * queue is a single static without a lock, so scopes must not overlap and belong on the thread
 * that asks.
 */
#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include <optional>

namespace nivlo::ui {

namespace {

struct Presets
{
    std::deque<MessageAnswer> answers;
    std::vector<MessageRequest> asked;
};

std::optional<Presets> &presets()
{
    static std::optional<Presets> current;
    return current;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer showBox(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("messageBox"));
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    QPushButton *cancel =
        request.buttons == MessageButtons::OkCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
    // A default of Cancel falls back to OK when the box has no Cancel button.
    box.setDefaultButton(request.defaultAnswer == MessageAnswer::Cancel && cancel ? cancel : ok);
    // Escape or closing the box counts as a click on this button, so an OK-only box then answers
    // Ok.
    box.setEscapeButton(cancel ? cancel : ok);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    box.exec();
    return box.clickedButton() == ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace

MessageAnswer MessageBox::ask(QWidget *parent, const MessageRequest &request)
{
    auto &preset = presets();
    if (!preset || preset->answers.empty())
        return showBox(parent, request);
    preset->asked.push_back(request);
    const MessageAnswer answer = preset->answers.front();
    preset->answers.pop_front();
    return answer;
}

ScopedMessageBoxAnswers::ScopedMessageBoxAnswers(std::deque<MessageAnswer> answers)
{
    presets() = Presets{std::move(answers), {}};
}

ScopedMessageBoxAnswers::~ScopedMessageBoxAnswers()
{
    presets().reset();
}

void ScopedMessageBoxAnswers::add(MessageAnswer answer)
{
    // Needs the optional to be engaged, which the constructor sees to.
    presets()->answers.push_back(answer);
}

const std::vector<MessageRequest> &ScopedMessageBoxAnswers::asked() const
{
    return presets()->asked;
}

std::size_t ScopedMessageBoxAnswers::pending() const
{
    return presets()->answers.size();
}

}  // namespace nivlo::ui
