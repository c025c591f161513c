// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/ScreenMetrics.h"
#include "nivlo/ui/ComboBox.h"
#include "nivlo/ui/Label.h"
#include "nivlo/ui/MessageBox.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nivlo;

namespace {

TEST(Twips, convertThroughTheScreensTwipsPerPixel)
{
    // The offscreen screen has the classic 96 DPI: 15 twips to the pixel.
    EXPECT_DOUBLE_EQ(os::twipsPerPixelX(), 1440.0 / 96);
    EXPECT_DOUBLE_EQ(os::twipsPerPixelY(), 1440.0 / 96);
    // 7890 / 15 = 526 pixels, and back the other way 45 * 15 = 675 twips.
    EXPECT_EQ(ui::pixelsFromTwipsX(7890), 526);
    EXPECT_DOUBLE_EQ(ui::twipsFromPixelsY(45), 675);
    EXPECT_DOUBLE_EQ(os::screenWidthTwips(), os::screenSizePixels().width() * 15.0);
    QWidget widget;
    // Position and size are both converted: 6300 / 15 = 420, 360 / 15 = 24, 1125 / 15 = 75 and 300
    // / 15 = 20.
    ui::setGeometryTwips(&widget, 6300, 360, 1125, 300);
    EXPECT_EQ(widget.geometry(), QRect(420, 24, 75, 20));
}

TEST(TabControl, placesControlsRelativeToItselfAndTellsThePreviousTab)
{
    ui::TabControl tabs;
    tabs.resize(400, 300);
    QWidget *browse = tabs.addTab(QStringLiteral("浏览"));
    QWidget *edit = tabs.addTab(QStringLiteral("编辑"));
    auto *button = new QPushButton(edit);
    button->move(6, 26);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    // The button was moved within its page, yet has the same position in the tab control: a page's
    // coordinates start at the control's own corner, with the header included, not below it.
    EXPECT_EQ(button->mapTo(&tabs, QPoint()), QPoint(6, 26));
    EXPECT_TRUE(browse->isVisible());
    EXPECT_FALSE(edit->isVisible());

    QSignalSpy clicks(&tabs, &ui::TabControl::clicked);
    // The header's position is in the tab control's coordinates, but the click has to go to the
    // child widget that lies there, so the point is mapped into that child.
    const QPoint header = tabs.tabRect(1).center();
    QWidget *bar = tabs.childAt(header);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(&tabs, header));
    ASSERT_EQ(clicks.count(), 1);
    // The signal carries the tab that was left, not the one now shown: 0 on the way from 0 to 1,
    // then 1 on the way back.
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);
    EXPECT_EQ(tabs.currentTab(), 1);
    EXPECT_TRUE(button->isVisible());
    // A switch made by code is reported just as a click is, but setting the tab that is already
    // current, as done next, reports nothing.
    tabs.setCurrentTab(0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 1);
    tabs.setCurrentTab(0);
    EXPECT_EQ(clicks.count(), 2);
}

// The real box of a save question: the captions given, Enter answers the
// default (go back), a click on a button its own answer.
TEST(MessageBox, aSaveQuestionShowsItsCaptionsAndEnterAnswersTheDefault)
{
    ui::MessageRequest question;
    question.text = QStringLiteral("当前数据已修改，是否保存?");
    question.buttons = ui::MessageButtons::SaveDiscardCancel;
    question.buttonTexts = {QStringLiteral("保存"), QStringLiteral("放弃"), QStringLiteral("返回")};
    question.defaultAnswer = ui::MessageAnswer::Cancel;
    const std::pair<std::function<void(QMessageBox &)>, ui::MessageAnswer> cases[] = {
        {[](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Return); },
         ui::MessageAnswer::Cancel},
        {[](QMessageBox &box) { box.button(QMessageBox::Discard)->click(); },
         ui::MessageAnswer::Discard},
        {[](QMessageBox &box) { box.button(QMessageBox::Save)->click(); }, ui::MessageAnswer::Save},
    };
    for (const auto &[answer, expected] : cases) {
        QStringList captions;
        // ask() blocks in an event loop of its own, so the reply is queued beforehand and runs
        // once the box is up. The references it captures stay valid because ask() returns within
        // the same round of the loop.
        QTimer::singleShot(0, [&captions, &answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box must be the active window before a key is sent, or Enter might not reach its
            // default button.
            if (!box || !QTest::qWaitForWindowActive(box)) {
                ADD_FAILURE() << "no message box";
                // Closes a box that never became active; otherwise ask() would keep waiting for an
                // answer that no longer comes.
                if (box)
                    box->reject();
                return;
            }
            for (QAbstractButton *button : box->buttons())
                captions << button->text();
            answer(*box);
        });
        EXPECT_EQ(ui::MessageBox::ask(nullptr, question), expected);
        // The platform's style decides the order of the buttons, so both lists are sorted and just
        // the texts are compared.
        captions.sort();
        QStringList expectedCaptions = question.buttonTexts;
        expectedCaptions.sort();
        EXPECT_EQ(captions, expectedCaptions);
    }
}

// A text box in a dialog with a default button, as the edit tab has them.
class TextBoxFixture : public ::testing::Test
{
protected:
    // The set-up is done here and not in a constructor because ASSERT_TRUE returns from the
    // function on failure, which a constructor does not allow.
    void SetUp() override
    {
        box = new ui::TextBox(&dialog);
        box->setGeometry(0, 0, 200, 20);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->move(0, 40);
        // Enter pressed inside the dialog goes to this button, unless the text box keeps the key
        // for itself.
        ok->setDefault(true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        box->setFocus();
    }

    // Parent of the two widgets below, which it deletes along with itself.
    QDialog dialog;
    ui::TextBox *box = nullptr;
    QPushButton *ok = nullptr;
};

TEST_F(TextBoxFixture, limitsTypingAndPastingToItsLength)
{
    box->setMaxLength(5);
    QTest::keyClicks(box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box->text(), QStringLiteral("abcde"));

    // Two of the five places are taken, so three characters of the pasted five fit: the two of the
    // first line and the line break, which becomes a space.
    box->setText(QStringLiteral("ab"));
    // With the cursor in front, the test tells whether the pasted text is cut, as it should be, or
    // the "ab" behind it.
    box->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QStringLiteral("代码\n名称"));
    box->paste();
    EXPECT_EQ(box->text(), QStringLiteral("代码 ab"));
}

TEST_F(TextBoxFixture, enterPressesTheDefaultButtonAndLockedRefusesTyping)
{
    QSignalSpy clicks(ok, &QPushButton::clicked);
    QTest::keyClicks(box, QStringLiteral("memo"));
    // The text box passes Enter on to the dialog and adds no line break, so the button is clicked
    // once and the text stays as it was.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(box->text(), QStringLiteral("memo"));

    box->setLocked(true);
    // The lock stops typing, while code can still change the box, here its colour.
    box->setBackColor(QColor(255, 255, 240));
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("memo"));
    EXPECT_EQ(box->backColor(), QColor(255, 255, 240));
}

TEST(ComboBox, carriesItemDataSelectsByTextAndHonoursItsLock)
{
    QDialog dialog;
    auto *combo = new ui::ComboBox(&dialog);
    // addItem() returns the index of the new entry, which is where the number is attached.
    for (const auto &[name, id] :
         {std::pair{QStringLiteral("差旅"), 7}, {QStringLiteral("办公"), 9}})
        combo->setItemData(combo->addItem(name), id);
    // Adding entries selects none of them, so the index is -1 and the text empty until a test or
    // user chooses.
    EXPECT_EQ(combo->listIndex(), -1);
    EXPECT_EQ(combo->text(), QString());
    // An unknown text is refused with false and leaves the selection alone instead of clearing or
    // adding something.
    EXPECT_FALSE(combo->setText(QStringLiteral("工资")));
    EXPECT_EQ(combo->listIndex(), -1);
    EXPECT_TRUE(combo->setText(QStringLiteral("办公")));
    EXPECT_EQ(combo->itemData(combo->listIndex()), 9);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    combo->setFocus();
    combo->setLocked(true);
    // The second entry is selected, so Up has somewhere to go. The same key works after unlocking,
    // which shows that it was the lock that held it back.
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->text(), QStringLiteral("办公"));
    combo->setLocked(false);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->text(), QStringLiteral("差旅"));
}

TEST(Label, sizesItselfToItsCaption)
{
    ui::Label label;
    label.setCaption(QStringLiteral("类别："));
    // Taken before the longer caption is set. The label is never shown or laid out, so the new
    // width must come from setCaption() itself.
    const int shortWidth = label.width();
    label.setCaption(QStringLiteral("不参与多栏账汇总"));
    EXPECT_GT(label.width(), shortWidth);
    EXPECT_EQ(label.size(), label.sizeHint());
}

}  // namespace
