// SPDX-License-Identifier: Apache-2.0
#include "tests/dialogs/LibraryHost.h"

#include "nivlo/dialogs/UserSettings.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/RecordList.h"
#include "nivlo/framework/Recordset.h"
#include "nivlo/toolbar/ToolBar.h"
#include "nivlo/ui/TabControl.h"
#include "nivlo/ui/TextBox.h"
#include "nivlo/ui/TreeView.h"
#include "nivlo/recordbar/RecordBarDesign.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace nivlo::testing {

using automation::Variant;

// The fakes all write to the one log, which the class declares before them so that it exists when
// they are constructed. This lets a test count calls across components.
LibraryHost::LibraryHost()
    : store(framework::HostNames::kShareProps, log)
    , groupInfo(framework::HostNames::kExpGroupInfo, log)
    , expInfo(framework::HostNames::kExpInfo, log)
    , fontLoader(framework::HostNames::kFontLoader, log)
    , helpTool(framework::HostNames::kHelpTool, log)
{
    login::MMTS::Unload();
    automation::CurrentError::clear();
    // These settings are stored outside the process, so without clearing them one run could
    // influence the next.
    QSettings(dialogs::UserSettings::kOrganization, dialogs::UserSettings::kApplication).clear();
    // The second argument names the property. Any name other than the property string gets an
    // empty Variant. The handler reads propsString when called, so a test can change it after
    // construction.
    store.on(QStringLiteral("GetProperty"), [this](Args &args) -> Variant {
        return args[1].value().toString() == framework::HostNames::kPropsStringProperty
                   ? Variant(propsString)
                   : Variant();
    });
    fontLoader.on(QStringLiteral("GetQ7FontProps"),
                  [](Args &) { return Variant(std::make_shared<framework::RecordFields>()); });
    groupInfo.on(QStringLiteral("GetList"), [this](Args &) {
        auto list = std::make_shared<framework::RecordList>();
        for (const auto &[id, name] : groups) {
            auto row = std::make_shared<framework::RecordFields>();
            row->SetValue(QStringLiteral("FGroupID"), id);
            row->SetValue(QStringLiteral("FName"), name);
            list->append(row);
        }
        return Variant(list);
    });
    // The explanations come as a recordset, unlike the groups, which come as a list of records.
    // The values in addRow() have to follow the order of the columns: explanation 11 becomes 11,
    // "02", its text, group 1, collect 1.
    expInfo.on(QStringLiteral("GetList"), [this](Args &) {
        auto recordset = std::make_shared<framework::MemoryRecordset>(
            QStringList{QStringLiteral("FVoucherExpID"), QStringLiteral("FNumber"),
                        QStringLiteral("FExplanation"), QStringLiteral("FGroupID"),
                        QStringLiteral("FIsCollect")});
        for (const Explanation &e : explanations)
            recordset->addRow({e.id, e.number, e.text, e.groupId, e.collect});
        return Variant(recordset);
    });
}

LibraryHost::~LibraryHost()
{
    login::MMTS::Unload();
}

void LibraryHost::fillSampleLibrary()
{
    groups = {{1, QStringLiteral("差旅费")},
              {2, QStringLiteral("办公费")},
              {3, QStringLiteral("空类别")}};
    // Numbers repeat between groups, as "01" does here, so only the id identifies an explanation.
    // The collect values cover 0, 1 and a value that is neither.
    explanations = {
        {10, QStringLiteral("01"), QStringLiteral("出差补助"), 1, qint16(0)},
        {11, QStringLiteral("02"), QStringLiteral("报销差旅费"), 1, qint16(1)},
        {20, QStringLiteral("01"), QStringLiteral("购买办公用品"), 2, qint16(2)},
    };
}

namespace {

// Runs steps inside the modal showing of a form of that class, once it is active.
template<class FormClass>
void runWhenShown(std::function<void(FormClass &)> steps, const char *what)
{
    // The zero timer fires once an event loop runs, which is normally the modal loop of the form
    // opened next. The steps are moved into the timer's lambda because this function returns
    // before they run.
    QTimer::singleShot(0, [steps = std::move(steps), what] {
        // With no modal window, or one of another class, the cast gives null and both cases end in
        // the same failure.
        auto *form = qobject_cast<FormClass *>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << what << " is not showing";
            return;
        }
        // The form's own window holds the focus: a window transient for the
        // focused one counts as active before it is activated itself.
        if (!QTest::qWaitFor(
                [form] { return QGuiApplication::focusWindow() == form->windowHandle(); })) {
            ADD_FAILURE() << what << " never became active";
            form->hideForm();
            return;
        }
        steps(*form);
        // A step that leaves the form open would block the test.
        if (form->isVisible()) {
            ADD_FAILURE() << what << " is still open after the steps";
            form->hideForm();
        }
    });
}

}  // namespace

void whenShown(std::function<void(dialogs::frmNivlo &window)> steps)
{
    runWhenShown(std::move(steps), "the library window");
}

void whenGroupDialogShown(std::function<void(dialogs::frmVchGroup &dialog)> steps)
{
    runWhenShown(std::move(steps), "the group dialog");
}

void clickNode(ui::TreeView &tree, const QString &key)
{
    // A node that is unknown or inside a closed group is expected to give an empty rectangle,
    // which fails here instead of clicking at a meaningless point.
    const QRect rect = tree.nodeRect(tree.findNode(key));
    ASSERT_FALSE(rect.isEmpty()) << key.toStdString() << " is not shown";
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
}

void doubleClickNode(ui::TreeView &tree, const QString &key)
{
    const QRect rect = tree.nodeRect(tree.findNode(key));
    ASSERT_FALSE(rect.isEmpty()) << key.toStdString() << " is not shown";
    doubleClickAt(tree.viewport(), rect.center());
}

void doubleClickAt(QWidget *viewport, QPoint point)
{
    // The view receives press, release, double-click and release. The double-click event is built
    // by hand because the plain click before it has already supplied the first press and release.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, viewport->mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
}

void expandGroup(ui::TreeView &tree, const QString &groupKey)
{
    // The click comes first because the Right key acts on the selected node.
    clickNode(tree, groupKey);
    QTest::keyClick(&tree, Qt::Key_Right);
}

void clickTool(const dialogs::frmNivlo &window, const char *key)
{
    // The tool's widget is found by its object name, which equals the tool key.
    auto *button = window.controls().Bar->findChild<QWidget *>(QString::fromLatin1(key));
    ASSERT_TRUE(button) << key;
    QTest::mouseClick(button, Qt::LeftButton);
}

bool toolEnabled(const dialogs::frmNivlo &window, const char *key)
{
    return window.controls()
        .Bar->band(recordbar::kToolBandKey)
        .tool(QString::fromLatin1(key))
        .isEnabled();
}

void editExplanation(const dialogs::frmNivlo &window, qint32 id)
{
    const dialogs::NivloControls &c = window.controls();
    c.Tv->expandAll();
    // Explanation keys are the letter C and the id, so id 11 selects the node C11.
    c.Tv->setSelectedNode(c.Tv->findNode(QStringLiteral("C%1").arg(id)));
    c.STab->setCurrentTab(1);
}

void typeInto(ui::TextBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    // Deleting the selection first means that an empty text leaves the box empty. The characters
    // are then sent as text without a key code, which also works for Chinese.
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void typeKeys(const QString &text)
{
    for (const QChar character : text) {
        // The focus is looked up again for each character, because a key may move it to another
        // widget.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the focus";
        // ASCII characters go out as real key presses, so shortcuts and key handlers see their
        // codes. A character such as 买 has no key of its own and is sent as text only.
        if (character.unicode() < 0x80)
            QTest::keyClick(focus, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
}

framework::RecordFieldsPtr pickRow(qint32 id, qint32 count, double lastPicked)
{
    auto row = std::make_shared<framework::RecordFields>();
    row->SetValue(QStringLiteral("FVoucherExpID"), id);
    row->SetValue(QStringLiteral("FPickCount"), count);
    row->SetValue(QStringLiteral("FLastPicked"), lastPicked);
    return row;
}

}  // namespace nivlo::testing
