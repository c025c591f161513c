// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

namespace nivlo::ui {

enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageButtons { Ok, OkCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Save, Discard };

// What a message box shows: text, title, buttons, icon, the default button,
// an optional informative text under the text, and optional details (shown
// behind a "details" button). Button texts, when given, replace the standard
// captions of the buttons, in their order.
struct MessageRequest
{
    QString text;
    QString informativeText;
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    QString details;
    QStringList buttonTexts;
};

// Every message box of the program goes through here, so that a test can
// answer it: while answers are preset, no box is shown, the request is
// recorded and the next preset answer is returned.
class NIVLO_PLATFORM_EXPORT MessageBox
{
public:
    static MessageAnswer ask(QWidget *parent, const MessageRequest &request);
};

// Presets the answers of the next message boxes and records what they asked,
// for the life of the object.
class NIVLO_PLATFORM_EXPORT ScopedMessageBoxAnswers
{
public:
    explicit ScopedMessageBoxAnswers(std::deque<MessageAnswer> answers = {});
    ~ScopedMessageBoxAnswers();
    ScopedMessageBoxAnswers(const ScopedMessageBoxAnswers &) = delete;
    ScopedMessageBoxAnswers &operator=(const ScopedMessageBoxAnswers &) = delete;

    void add(MessageAnswer answer);
    const std::vector<MessageRequest> &asked() const;
    // Answers still waiting to be used.
    std::size_t pending() const;
};

}  // namespace nivlo::ui
