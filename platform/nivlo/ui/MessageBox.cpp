// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

#include <optional>

namespace nivlo::ui {

namespace {

// Puts a question to the user in a QMessageBox, or answers it from a prepared queue while a
// ScopedMessageBoxAnswers is alive. ask() records the request and takes the next queued answer;
// without a queue, or once it is empty, it shows the real box and records nothing. The queue and
// the record sit in one static optional that a scope's constructor replaces and its destructor
// clears. Scopes therefore must not overlap: the first one to end takes the state from the other.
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

// The buttons of each set, in order, with the answer each gives.
std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
        case MessageButtons::Ok:
            return {{QMessageBox::Ok, MessageAnswer::Ok}};
        case MessageButtons::OkCancel:
            return {{QMessageBox::Ok, MessageAnswer::Ok},
                    {QMessageBox::Cancel, MessageAnswer::Cancel}};
        case MessageButtons::SaveDiscardCancel:
            return {{QMessageBox::Save, MessageAnswer::Save},
                    {QMessageBox::Discard, MessageAnswer::Discard},
                    {QMessageBox::Cancel, MessageAnswer::Cancel}};
    }
    return {};
}

MessageAnswer showBox(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("messageBox"));
    const auto buttons = buttonsOf(request.buttons);
    std::vector<QPushButton *> added;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton *button = box.addButton(buttons[i].first);
        // Custom texts go to the buttons by position; a button beyond the end of the list keeps
        // its standard label.
        if (i < std::size_t(request.buttonTexts.size()))
            button->setText(request.buttonTexts[qsizetype(i)]);
        added.push_back(button);
    }
    // The escape button answers Cancel where there is one, else the only button.
    QPushButton *defaultButton = added.front();
    // Relies on buttonsOf() listing Cancel last in each set that has it.
    QPushButton *escapeButton = added.back();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A default answer that the set does not offer leaves the first button as default: Discard
        // asked for with OkCancel gives Ok.
        if (buttons[i].second == request.defaultAnswer)
            defaultButton = added[i];
    }
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    if (!request.informativeText.isEmpty())
        box.setInformativeText(request.informativeText);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == added[i])
            return buttons[i].second;
    }
    // A box that ends without one of these buttons clicked counts as answered by the escape
    // button.
    return buttons.back().second;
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
    // Needs the state this scope set up, as do asked() and pending(); the optional is not checked.
    presets()->answers.push_back(answer);
}

const std::vector<MessageRequest> &ScopedMessageBoxAnswers::asked() const
{
    // The reference holds only until the scope ends, and a further ask() may move the elements.
    return presets()->asked;
}

std::size_t ScopedMessageBoxAnswers::pending() const
{
    return presets()->answers.size();
}

}  // namespace nivlo::ui
