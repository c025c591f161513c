// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"
#include "nivlo/os/VirtualKeys.h"
#include "nivlo/ui/CommandButton.h"
#include "nivlo/ui/Form.h"
#include "nivlo/ui/TextBox.h"
#include "tests/support/RecordingPresenter.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace nivlo;

// Runs a form through real modal showings and checks the order of its load, activate, key, click
// and unload events. showModal returns only when the form is hidden or unloaded, so each test
// queues its steps with whileShown first, calls showModal, and reads the results afterwards.
// RecordingForm writes hooks and button clicks into one shared list, which lets a test compare
// their order. Text is printed through PrintTo so that a failed comparison shows it readably.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}

namespace {

// A form that records its events and the keys its preview saw.
class RecordingForm : public ui::Form
{
public:
    RecordingForm()
    {
        box = new ui::TextBox(this);
        box->setGeometry(10, 10, 150, 20);
        ok = new ui::CommandButton(this, ui::CommandButton::Role::Default);
        ok->setGeometry(10, 40, 60, 20);
        cancel = new ui::CommandButton(this, ui::CommandButton::Role::Cancel);
        cancel->setGeometry(80, 40, 60, 20);
        // Esc follows this setting: with it cleared to null, the button's Cancel role alone does
        // not make Esc click it.
        setCancelButton(cancel);
        connect(ok, &QPushButton::clicked, this, [this] { events << QStringLiteral("ok"); });
        connect(cancel, &QPushButton::clicked, this, [this] {
            events << QStringLiteral("cancel");
            // Hiding ends the modal showing but leaves the form loaded. The Enter and Esc test has
            // no other step that ends showModal.
            hideForm();
        });
    }

    QStringList events;
    std::function<void()> loadAction = [] {};
    std::function<void(qint16 &, qint16 &)> keyDownAction = [](qint16 &, qint16 &) {};
    ui::TextBox *box;
    ui::CommandButton *ok;
    ui::CommandButton *cancel;

protected:
    void onLoad() override
    {
        events << QStringLiteral("load");
        setKeyPreview(true);
        loadAction();
    }
    void onActivate() override { events << QStringLiteral("activate"); }
    void onUnload() override { events << QStringLiteral("unload"); }
    void keyDown(qint16 &keyCode, qint16 &shift) override
    {
        // Recorded before the action runs, so a key that the action consumes or throws on is still
        // listed with its original code.
        events << QStringLiteral("down %1/%2").arg(keyCode).arg(shift);
        // Both values go by reference, so the action can set keyCode to 0 and keep the key from
        // the focused control.
        keyDownAction(keyCode, shift);
    }
    void keyUp(qint16 &keyCode, qint16 &shift) override
    {
        events << QStringLiteral("up %1/%2").arg(keyCode).arg(shift);
    }
};

// Runs steps inside the modal showing, once the form is active.
void whileShown(RecordingForm &form, std::function<void()> steps)
{
    // The zero timer fires only once an event loop runs, which is inside showModal. The steps are
    // copied into the timer, but whatever they capture by reference must outlive the showing.
    QTimer::singleShot(0, &form, [&form, steps] {
        // A non-fatal failure, so the steps still run. They hold the call that ends the showing,
        // and returning here would leave showModal waiting.
        if (!QTest::qWaitForWindowActive(&form))
            ADD_FAILURE() << "the form never became active";
        form.box->setFocus();
        steps();
    });
}

TEST(Form, previewsKeysBeforeTheFocusedControlAndMayConsumeThem)
{
    RecordingForm form;
    form.keyDownAction = [](qint16 &keyCode, qint16 &shift) {
        // The state must equal Ctrl exactly, so Ctrl+Shift+S would pass through.
        if (keyCode == 'S' && shift == os::ShiftState::Ctrl)
            keyCode = 0;
    };
    whileShown(form, [&] {
        QTest::keyClick(form.box, Qt::Key_A, Qt::ShiftModifier);
        QTest::keyClick(form.box, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(form.box, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier);
        form.hideForm();
    });
    form.showModal();
    // QTest types the lowercase letter for Key_A even with Shift.
    EXPECT_EQ(form.box->text(), QStringLiteral("a"));
    EXPECT_TRUE(form.events.contains(QStringLiteral("down 65/1")));
    EXPECT_TRUE(form.events.contains(QStringLiteral("up 65/1")));
    EXPECT_TRUE(form.events.contains(QStringLiteral("down 83/2")));
    // The shift state is a sum of bits: Shift is 1, Ctrl 2 and Alt 4, so Ctrl+Alt gives 6.
    EXPECT_TRUE(form.events.contains(QStringLiteral("down 112/6")));
    // Each key is seen once, not again as it propagates to the form.
    EXPECT_EQ(form.events.count(QStringLiteral("down 65/1")), 1);
}

TEST(Form, enterPressesTheDefaultButtonAndEscTheCancelButton)
{
    RecordingForm form;
    whileShown(form, [&] {
        QTest::keyClick(form.box, Qt::Key_Return);
        QTest::keyClick(form.box, Qt::Key_Escape);
    });
    form.showModal();
    // The whole list is compared. Each button is clicked between its key's down and up, and Esc's
    // release is still recorded after the form was hidden.
    EXPECT_EQ(form.events, (QStringList{QStringLiteral("load"), QStringLiteral("activate"),
                                        QStringLiteral("down 13/0"), QStringLiteral("ok"),
                                        QStringLiteral("up 13/0"), QStringLiteral("down 27/0"),
                                        QStringLiteral("cancel"), QStringLiteral("up 27/0")}));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, escWithoutACancelButtonDoesNothing)
{
    RecordingForm form;
    form.setCancelButton(nullptr);
    whileShown(form, [&] {
        QTest::keyClick(form.box, Qt::Key_Escape);
        // Checked during the showing, because hideForm makes the form invisible in either case.
        EXPECT_TRUE(form.isVisible());
        form.hideForm();
    });
    form.showModal();
    EXPECT_FALSE(form.events.contains(QStringLiteral("cancel")));
}

TEST(Form, theCloseBoxUnloadsAndEndsTheShowing)
{
    RecordingForm form;
    whileShown(form, [&] { form.close(); });
    form.showModal();
    EXPECT_EQ(form.events.last(), QStringLiteral("unload"));
    EXPECT_FALSE(form.isLoaded());
    // Showing it again loads it again.
    whileShown(form, [&] { form.hideForm(); });
    form.showModal();
    // The list is not cleared between showings, so it holds one load from each.
    EXPECT_EQ(form.events.count(QStringLiteral("load")), 2);
}

TEST(Form, unloadingWhileActivatingEndsTheShowing)
{
    struct UnloadingForm : RecordingForm
    {
        // Replaces the recording override, which is why no "activate" appears in the expected
        // list. The form ends its own showing, so no steps are queued.
        void onActivate() override { unload(); }
    } form;
    form.showModal();
    EXPECT_EQ(form.events, (QStringList{QStringLiteral("load"), QStringLiteral("unload")}));
}

TEST(Form, aFailingLoadReachesTheCallerAndShowsNothing)
{
    RecordingForm form;
    // Thrown after "load" is recorded and passed on by showModal, so there is no showing to end.
    form.loadAction = [] { throw automation::Error(5, QStringLiteral("Test.Load"), {}); };
    EXPECT_THROW(form.showModal(), automation::Error);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
}

TEST(Form, errorsLeavingAKeyHandlerAreReported)
{
    nivlo::testing::ReporterRecording reporter;
    RecordingForm form;
    form.keyDownAction = [](qint16 &, qint16 &) {
        // Qt does not support exceptions passing through its event loop, so this one is expected
        // at the reporter and not at showModal's caller. The showing goes on until hideForm.
        throw automation::Error(429, QStringLiteral("Help.Show"), QStringLiteral("no help"));
    };
    whileShown(form, [&] {
        QTest::keyClick(form.box, Qt::Key_F1);
        form.hideForm();
    });
    form.showModal();
    // Fatal, so that errors[0] is not read from an empty list.
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].number(), 429);
}

TEST(Form, sizesItsOuterWindowInTwips)
{
    ui::Form form;
    form.setOuterSizeTwips(7890, 4675);
    // Read back as whole pixels of 15 twips.
    EXPECT_NEAR(form.outerWidthTwips(), 7890, 7.5);
    // 4675 / 15 is 311.67, so 312 pixels read back as 4680, which is 5 off. 311 pixels would give
    // 4665 and fail.
    EXPECT_NEAR(form.outerHeightTwips(), 4675, 7.5);
    // Equal limits keep the user from resizing the form.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

}  // namespace
