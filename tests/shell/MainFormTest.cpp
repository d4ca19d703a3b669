// The main window driven as a user drives it: start with a file, the
// enabled commands and status texts, mouse drags and the wheel, the orbit,
// the "Settings" boxes and the group filter, File > Close, a dropped file,
// what assistive technology reads, and settings kept from one run to the
// next; the bore under the pointer highlighted and named.
#include "Drawing3DSupport.h"

#include "core/Messages.h"
#include "core/Text.h"
#include "document/DesignFiles.h"
#include "document/Manifolds.h"
#include "platform/MainSettings.h"
#include "platform/SettingsFolders.h"
#include "platform/pk3DConnexion.h"
#include "testkit/Fake3DMouse.h"
#include "testkit/SampleDesigns.h"
#include "testkit/TestFiles.h"
#include "shell/Export.h"
#include "shell/MainForm.h"
#include "view3d/Drawing3D.Common.h"
#include "view3d/scene/GLSceneViewer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace qv;
using namespace qv::scene;
using namespace qv::test3d;

namespace {

// A block of 120.5 x 50 x 40 mm without holes.
std::string PlainBlock(const std::string& name)
{
    auto doc = NewDesign({120.5, 50, 40});
    doc->FData.MassDensity = 7850;
    const std::string path = test::TempPath(name);
    samples::WriteDesignDocument(path, *doc, name.size() > 4 && (name.substr(name.size() - 4) == ".mvf"));
    return path;
}

// The group filter design (hole 1 a cartridge cavity with a step of group A
// among steps of B, hole 2 of group C, hole 3 of A, hole 4 without a group on
// its deepest step), with the cavity's code in small letters and hole 3
// marked selected.
std::string GroupDesign()
{
    auto doc = FilterDesign();
    doc->FHoleList.Items(0)->FStepList.GetSteps(3)->FData.GroupCode = "a";
    doc->FHoleList.Items(2)->FData.SelectedMode = 1;
    const std::string path = test::TempPath("groups.mnf");
    samples::WriteDesignDocument(path, *doc);
    return path;
}

struct TWindow {
    TMainForm form;
    explicit TWindow(std::vector<std::string> args = {}) : form(std::move(args))
    {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.FirstActivationDone());
    }
};

template <class T> T* Child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = {})
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// Press at a, move to b with the button (and modifiers) held, release.
void Drag(QWidget* w, QPoint a, QPoint b, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
    SendMouse(w, QEvent::MouseButtonPress, a, button, button, mods);
    SendMouse(w, QEvent::MouseMove, b, Qt::NoButton, button, mods);
    SendMouse(w, QEvent::MouseButtonRelease, b, button, Qt::NoButton, mods);
}

bool Near(const TVector3& a, const TVector3& b) { return Length(a - b) < 1e-4f; }

// A click on a check box's indicator (its middle may be past a short caption,
// where a check box takes no clicks).
void ClickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Visibility of the objects of each hole (by their tag's hole number).
std::map<int, std::vector<bool>> HoleVisibility(TMainForm& f)
{
    std::map<int, std::vector<bool>> out;
    TGLDummyCube* root = f.View().GLDummyCube1();
    for (int i = 0; i < root->Count(); ++i)
        if (const auto& id = root->Children(i)->Identity; id.IsHole())
            out[id.HoleNumber].push_back(root->Children(i)->Visible);
    return out;
}

// Runs a command that opens the window's own file dialog, which is
// cancelled at once: its file types and the file it proposed.
std::pair<QStringList, QString> CancelledFileDialog(const std::function<void()>& command)
{
    QStringList types;
    QString proposed;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        types = d->nameFilters();
        proposed = d->selectedFiles().value(0);
        d->reject();
    });
    command();
    return {types, proposed};
}

bool AllVisible(const std::vector<bool>& v, bool want)
{
    return !v.empty() && std::all_of(v.begin(), v.end(), [want](bool b) { return b == want; });
}

} // namespace

TEST(MainForm, StartWithFileShowsItAndItsStatus)
{
    TWindow w({PlainBlock("start.mnf")});
    TMainForm& f = w.form;
    ASSERT_TRUE(f.Loaded());
    EXPECT_EQ(f.StatusText(1), "Xmax=120.5");
    EXPECT_EQ(f.StatusText(2), "Ymax=50");
    EXPECT_EQ(f.StatusText(4), "Metric");
    EXPECT_EQ(f.StatusText(5), "1.9 kg (Net: 1.9)");
    EXPECT_EQ(f.StatusText(6), "0 hole(s)");
    EXPECT_TRUE(f.StatusText(0).endsWith("start.mnf"));
    // A design opened from the command line (a double click in the file
    // manager) can be saved as a picture at once.
    EXPECT_TRUE(f.FileSaveAsAction->isEnabled());
    f.resize(700, 600);
    QTRY_COMPARE(f.width(), 700);
    for (QAction* a :
         {f.FileOpenAction, f.FileCloseAction, f.FileSaveAsAction, f.ToolsClipboardAction, f.ToolsOpenInQuorvaneAction,
          f.FileExitAction, f.HelpAboutAction, f.HelpCheckForUpdatesAction, f.ViewRotateAction})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(Child<QWidget>(f, "CategoryPanelGroup1")->isVisible());
    EXPECT_NE(f.View().ManifoldCube(), nullptr);
    EXPECT_EQ(f.FileCloseAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(f.FileOpenAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(f.OpenDialogInitialDir(),
              QString::fromStdString(std::filesystem::path(test::TempPath("x")).parent_path().string()));
}

TEST(MainForm, WithoutDocumentOnlyTheBasicCommands)
{
    TWindow w;
    TMainForm& f = w.form;
    EXPECT_FALSE(f.Loaded());
    EXPECT_FALSE(Child<QWidget>(f, "CategoryPanelGroup1")->isVisible());
    EXPECT_TRUE(Child<QWidget>(f, "Button3")->isVisible());
    for (QAction* a : {f.FileCloseAction, f.FileSaveAsAction, f.FileExport3DAction, f.ToolsClipboardAction,
                       f.ToolsOpenInQuorvaneAction, f.ViewResetAction})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(f.StatusText(i).isEmpty());
    EXPECT_EQ(f.windowTitle(), "QuorvaneViewer");
}

// The keyboard focus starts in the 3D view: Space or Enter pressed before
// any click leaves the window open.
TEST(MainForm, KeysPressedAtTheStartLeaveTheWindowOpen)
{
    TWindow w({PlainBlock("keys.mnf")});
    TMainForm& f = w.form;
    EXPECT_EQ(f.focusWidget(), f.Viewer());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QWidget* focus = f.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible()) << key;
    }
}

// A temporary message (a file that could not be opened, the 3D mouse
// service gone) shows in the file name's panel; every panel stays on the
// screen, the others with their texts, and the file name comes back after.
TEST(MainForm, TemporaryMessagesLeaveTheStatusPanelsShown)
{
    TWindow w({PlainBlock("shown.mnf")});
    TMainForm& f = w.form;
    auto panel = [&](int i) { return Child<QLabel>(f, QString("StatusPanel%1").arg(i).toLatin1().constData()); };
    // A name longer than any panel is wide, whatever the window's size.
    const std::string missing = test::TempPath(std::string(200, 'm') + ".mnf");
    ASSERT_FALSE(f.OpenFile(missing));
    const QString message = f.statusBar()->currentMessage();
    ASSERT_TRUE(message.contains("could not be opened"));
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(panel(i)->isVisible()) << i;
    for (int i = 1; i < 7; ++i) EXPECT_EQ(panel(i)->text(), f.StatusText(i)) << i;
    EXPECT_EQ(panel(1)->text(), "Xmax=120.5");
    EXPECT_EQ(panel(0)->toolTip(), message);
    // The panel is narrower than the message: its start, then "…".
    EXPECT_TRUE(message.startsWith(panel(0)->text().chopped(1))) << panel(0)->text().toStdString();
    EXPECT_TRUE(panel(0)->text().endsWith(QChar(0x2026)));

    f.statusBar()->clearMessage();
    EXPECT_TRUE(panel(0)->text().endsWith("shown.mnf"));
    EXPECT_TRUE(panel(0)->toolTip().endsWith("shown.mnf"));
}

namespace {

// A design of 1,000 bores in a large steel block: its weight panel reads
// "474.1 kg (Net: 446.4)", wider than the panel's design width.
std::string ManyHoleDesign()
{
    auto doc = NewDesign({400, 302, 500});
    doc->FData.MassDensity = 7850;
    for (int i = 0; i < 1000; ++i) AddStep(*AddHole(*doc, i + 1, 1, 5 + 10 * (i % 40), 5 + 12 * (i / 40)), 10, 50, 120);
    const std::string path = test::TempPath("many holes.mnf");
    samples::WriteDesignDocument(path, *doc);
    return path;
}

// Rectangles of widgets in their common ancestor's coordinates.
QRect RectIn(QWidget* w, QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

// The window in a font of Points, with the Settings and Export panels
// expanded below Groups.
void UseFontWithOptionsExpanded(TMainForm& f, int Points)
{
    QFont font = f.font();
    font.setPointSize(Points);
    f.setFont(font);
    for (const char* name : {"CategoryPanelSettings", "CategoryPanelExport"})
        QTest::mouseClick(Child<QWidget>(f, name)->findChild<QToolButton*>(), Qt::LeftButton); // expand
}

// The window at Size and laid out; with QV_SCREENSHOT_DIR set, its picture
// is kept there as <Name>-<points>pt-<width>x<height>.png.
void ResizeAndKeepPicture(TMainForm& f, QSize Size, int Points, const char* Name)
{
    f.resize(Size);
    QTRY_COMPARE(f.size(), Size);
    QApplication::processEvents();
    if (const char* shots = std::getenv("QV_SCREENSHOT_DIR"))
        f.grab().save(
            QString("%1/%2-%3pt-%4x%5.png").arg(shots).arg(Name).arg(Points).arg(Size.width()).arg(Size.height()));
}

} // namespace

// Every caption of the options column and every status panel takes the
// width its text needs, in small and large fonts; in a window too narrow
// for the status panels their texts are shortened with "…" and shown whole
// in their tool tips, and no panel overlaps another or runs off the window.
TEST(MainForm, CaptionsAndStatusPanelsFitAtEveryFontSize)
{
    const std::string design = ManyHoleDesign();
    for (int points : {8, 10, 14}) {
        SCOPED_TRACE(testing::Message() << points << " pt");
        TWindow w({design});
        TMainForm& f = w.form;
        ASSERT_TRUE(f.Loaded());
        ASSERT_EQ(f.StatusText(5), "474.1 kg (Net: 446.4)");
        UseFontWithOptionsExpanded(f, points);
        auto* column = Child<QWidget>(f, "PanelOptionsRight");
        for (QSize size : {QSize(1280, 1024), QSize(640, 480)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            ResizeAndKeepPicture(f, size, points, "window");

            // The options column: captions whole, controls within the
            // column's width.
            std::vector<QWidget*> captioned;
            for (QCheckBox* b : column->findChildren<QCheckBox*>())
                if (!b->text().isEmpty()) captioned.push_back(b);
            for (QToolButton* b : column->findChildren<QToolButton*>())
                if (b->toolButtonStyle() == Qt::ToolButtonTextOnly || b->objectName() == "SpeedButtonExtra")
                    captioned.push_back(b);
            ASSERT_EQ(captioned.size(), 12u + 5u);
            for (QWidget* c : captioned) {
                if (!c->isVisible()) continue;
                SCOPED_TRACE(c->accessibleName().toStdString());
                EXPECT_LE(c->sizeHint().width(), c->width());
                EXPECT_LE(c->sizeHint().height(), c->height());
                const QRect r = RectIn(c, column);
                EXPECT_TRUE(r.left() >= 0 && r.right() < column->width()) << r.left() << " " << r.right();
                for (QWidget* d : captioned) {
                    if (d != c && d->parentWidget() == c->parentWidget() && d->isVisible()) {
                        EXPECT_FALSE(c->geometry().intersects(d->geometry())) << d->accessibleName().toStdString();
                    }
                }
            }

            // The status panels: side by side within the window.
            std::vector<QLabel*> panels;
            for (int i = 0; i < 7; ++i)
                panels.push_back(Child<QLabel>(f, QString("StatusPanel%1").arg(i).toLatin1().constData()));
            for (int i = 0; i < 7; ++i) {
                QLabel* p = panels[size_t(i)];
                SCOPED_TRACE(i);
                EXPECT_TRUE(p->isVisible());
                const QRect r = RectIn(p, &f);
                EXPECT_GE(r.left(), 0);
                EXPECT_LE(r.right(), f.width() - 1);
                EXPECT_LE(r.bottom(), f.height() - 1);
                if (i > 0) { EXPECT_LT(RectIn(panels[size_t(i - 1)], &f).right(), r.left()); }
                EXPECT_GE(p->contentsRect().height(), p->fontMetrics().height());
                EXPECT_LE(p->fontMetrics().horizontalAdvance(p->text()), p->contentsRect().width() - 2 * p->margin());
                if (i > 0 && p->text() != f.StatusText(i)) {
                    EXPECT_TRUE(p->text().endsWith(QChar(0x2026))) << p->text().toStdString();
                    EXPECT_EQ(p->toolTip(), f.StatusText(i));
                }
            }
            if (size.width() == 1280) { EXPECT_EQ(panels[5]->text(), "474.1 kg (Net: 446.4)"); }
        }
    }
}

namespace {

// Whether a widget shows whole: its rectangle inside that of each of its
// ancestors up to the window (a scroll area's viewport among them), and
// no other widget over its middle.
bool ShowsWhole(QWidget* w, QWidget* window)
{
    const QRect r = RectIn(w, window);
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
        if (!RectIn(a, window).contains(r)) return false;
    QWidget* atMiddle = window->childAt(r.center());
    return atMiddle == w || w->isAncestorOf(atMiddle);
}

} // namespace

// In a window too short for the expanded panels the options column scrolls
// (only up and down): every check box and button in it, the group rows'
// among them, can be scrolled into view whole, in small and large fonts.
// In a tall window no scroll bar shows.
TEST(MainForm, EveryControlOfTheOptionsColumnCanBeScrolledIntoView)
{
    const std::string design = GroupDesign();
    for (int points : {8, 10, 14}) {
        SCOPED_TRACE(testing::Message() << points << " pt");
        TWindow w({design});
        TMainForm& f = w.form;
        ASSERT_TRUE(f.Loaded());
        UseFontWithOptionsExpanded(f, points);
        auto* column = Child<QWidget>(f, "PanelOptionsRight");
        for (QSize size : {QSize(640, 480), QSize(1280, 1024)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            ResizeAndKeepPicture(f, size, points, "options");

            std::vector<QWidget*> controls;
            for (QCheckBox* b : column->findChildren<QCheckBox*>()) controls.push_back(b);
            for (QToolButton* b : column->findChildren<QToolButton*>()) controls.push_back(b);
            ASSERT_EQ(controls.size(), 1u + 3u + 12u + 5u + 3u); // "All", group rows, options, buttons, headers
            for (QWidget* c : controls) {
                SCOPED_TRACE((c->accessibleName() + " " + c->objectName()).toStdString());
                ASSERT_TRUE(c->isVisibleTo(&f));
                // The scroll areas around it, innermost first.
                for (QWidget* a = c->parentWidget(); a && a != &f; a = a->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(a)) area->ensureWidgetVisible(c, 0, 0);
                EXPECT_TRUE(ShowsWhole(c, &f)) << RectIn(c, &f).top() << ".." << RectIn(c, &f).bottom();
            }
            for (QScrollBar* bar : column->findChildren<QScrollBar*>()) {
                SCOPED_TRACE(bar->parentWidget()->parentWidget()->objectName().toStdString());
                if (bar->orientation() == Qt::Horizontal || size.height() == 1024) { EXPECT_FALSE(bar->isVisible()); }
            }
        }
    }
}

// The group rows made at loading take the heights of a new font like the
// other rows, whether the window's own font changes or the application's
// (as when the desktop's font changes while the program runs): none
// overlaps the next, each code fits its label, and the scroll box's content
// reaches past the last row.
TEST(MainForm, GroupRowsFollowAFontChange)
{
    const std::string design = GroupDesign();
    for (bool application : {false, true}) {
        SCOPED_TRACE(application ? "the application's font" : "the window's font");
        TWindow w({design});
        TMainForm& f = w.form;
        const auto& rows = f.GroupRowWidgets();
        ASSERT_EQ(rows.size(), 3u);
        const QFont before = QApplication::font();
        QFont font = application ? before : f.font();
        font.setPointSize(14);
        if (application) QApplication::setFont(font);
        else f.setFont(font);
        QApplication::processEvents();
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            SCOPED_TRACE(r.Label->text().toStdString());
            EXPECT_EQ(r.Label->font().pointSize(), 14);
            EXPECT_GE(r.CheckBox->height(), r.CheckBox->sizeHint().height());
            EXPECT_GE(r.Label->height(), r.Label->sizeHint().height());
            EXPECT_GE(r.Label->width(), r.Label->fontMetrics().horizontalAdvance(r.Label->text()));
            EXPECT_EQ(r.Label->y(), r.CheckBox->y());
            EXPECT_TRUE(r.CheckBox->geometry().contains(QPoint(r.CheckBox->x(), r.Image->geometry().center().y())));
            if (i > 0) {
                EXPECT_GT(r.CheckBox->y(), rows[i - 1].CheckBox->geometry().bottom());
                EXPECT_GT(r.Label->y(), rows[i - 1].Label->geometry().bottom());
            }
        }
        EXPECT_GT(rows.back().CheckBox->parentWidget()->height(), rows.back().CheckBox->geometry().bottom());
        QApplication::setFont(before);
    }
}

TEST(MainForm, OpenRulesAndFailedOpensLeaveTheWindowAsItWas)
{
    TWindow w;
    TMainForm& f = w.form;
    TMessageCollector messages;
    // A viewer file opens, but cannot be handed to the design program.
    ASSERT_TRUE(f.OpenFile(PlainBlock("view.mvf")));
    EXPECT_TRUE(f.FileSaveAsAction->isEnabled());
    EXPECT_FALSE(f.ToolsOpenInQuorvaneAction->isEnabled());
    // The extension in any letter case.
    const std::string mixed = test::TempPath("A.Mnf");
    std::filesystem::copy_file(PlainBlock("a.mnf"), mixed, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(f.OpenFile(mixed));
    EXPECT_TRUE(f.ToolsOpenInQuorvaneAction->isEnabled());

    TGLBaseSceneObject* first = f.View().GLDummyCube1()->Children(0);
    first->Identity.BaseColour = 4242; // survives only while the scene is not rebuilt
    const std::string garbage = test::WriteTempFile("broken.mnf", std::string(300, 'x'));
    const std::string other = test::WriteTempFile("notes.txt", "a text");
    for (const std::string& bad : {garbage, other, test::TempPath("missing.mnf"), test::TempPath("noext")}) {
        EXPECT_FALSE(f.OpenFile(bad)) << bad;
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.StatusText(1), "Xmax=120.5") << bad;
        EXPECT_EQ(f.View().GLDummyCube1()->Children(0)->Identity.BaseColour, TColor(4242)) << bad;
        EXPECT_TRUE(f.statusBar()->currentMessage().contains("could not be opened")) << bad;
        EXPECT_TRUE(f.statusBar()->currentMessage().contains(QString::fromStdString(bad)));
    }
    EXPECT_TRUE(QString::fromStdString(f.Manifold().FileName()).endsWith("A.Mnf"));
}

TEST(MainForm, CloseEmptiesTheWindowAndTheNextOpenStartsAfresh)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    f.FileCloseAction->trigger();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(f.View().GLDummyCube1()->Count(), 0);
    EXPECT_EQ(f.View().ManifoldCube(), nullptr);
    EXPECT_FALSE(Child<QWidget>(f, "CategoryPanelGroup1")->isVisible());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(f.StatusText(i).isEmpty()) << i;
    EXPECT_FALSE(f.FileCloseAction->isEnabled());
    ASSERT_TRUE(f.OpenFile(PlainBlock("next.mnf")));
    EXPECT_EQ(f.StatusText(6), "0 hole(s)");
    EXPECT_TRUE(f.GroupRowWidgets().empty());
    EXPECT_NE(f.View().ManifoldCube(), nullptr);
}

TEST(MainForm, MouseDragsAndWheel)
{
    TWindow w({PlainBlock("mouse.mnf")});
    TMainForm& f = w.form;
    QWidget* v = f.Viewer();
    TManifoldView& view = f.View();
    auto rotZ = [&] { return view.GLDummyRotation()->AbsoluteDirection(); };
    auto pos = [&] { return view.GLDummyCube1()->AbsolutePosition(); };
    auto dist = [&] { return view.GLCamera1()->DistanceToTarget(); };

    TVector3 z = rotZ();
    Drag(v, {200, 200}, {190, 200}, Qt::LeftButton); // rotates
    EXPECT_FALSE(Near(rotZ(), z));
    EXPECT_TRUE(Near(pos(), {0, 0, 0}));
    Drag(v, {200, 200}, {210, 190}, Qt::LeftButton, Qt::ShiftModifier); // pans
    EXPECT_GT(pos().Y, 0);
    EXPECT_GT(pos().Z, 0);
    const float d = dist();
    Drag(v, {200, 200}, {200, 220}, Qt::RightButton); // zooms out by 220/200
    EXPECT_NEAR(dist(), d * 1.1, 1e-4);

    // With Rotate checked, Shift + left still rotates and right does nothing.
    f.ViewRotateAction->trigger();
    EXPECT_EQ(f.CheckedViewMode(), TViewMode::Rotate);
    z = rotZ();
    const TVector3 p = view.GLDummyCube1()->Position(); // within the turning rotation node
    Drag(v, {200, 200}, {190, 200}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(Near(rotZ(), z));
    EXPECT_TRUE(Near(view.GLDummyCube1()->Position(), p));
    z = rotZ();
    const float d2 = dist();
    Drag(v, {200, 200}, {190, 230}, Qt::RightButton);
    EXPECT_TRUE(Near(rotZ(), z));
    EXPECT_FLOAT_EQ(dist(), d2);
    // The modes are exclusive and can all be cleared.
    f.ViewPanAction->trigger();
    EXPECT_FALSE(f.ViewRotateAction->isChecked());
    f.ViewPanAction->trigger();
    EXPECT_EQ(f.CheckedViewMode(), TViewMode::None);

    // One wheel notch away from the user zooms out by 1.1.
    const float d3 = dist();
    QWheelEvent wheel(QPointF(100, 100), v->mapToGlobal(QPointF(100, 100)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &wheel);
    EXPECT_NEAR(dist(), d3 * 1.1, 1e-4);
}

TEST(MainForm, WheelZoomsByWholeNotchesOfVerticalTurnOnly)
{
    TWindow w({PlainBlock("wheel.mnf")});
    TMainForm& f = w.form;
    QWidget* v = f.Viewer();
    TGLCamera& cam = *f.View().GLCamera1();
    auto wheel = [v](QPoint angle) {
        QWheelEvent e(QPointF(100, 100), v->mapToGlobal(QPointF(100, 100)), {}, angle, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &e);
    };
    for (bool perspective : {true, false}) {
        SCOPED_TRACE(perspective ? "perspective" : "orthogonal");
        if (!perspective) {
            f.IsoSettings().fData.IsoFlags.Exclude(isoPerspective);
            f.ApplyViewFlags();
        }
        const float d = cam.DistanceToTarget(), fl = cam.FocalLength;
        auto unchanged = [&] { return cam.DistanceToTarget() == d && cam.FocalLength == fl; };
        wheel({120, 0}); // a horizontal wheel
        wheel({0, 0});
        EXPECT_TRUE(unchanged());
        for (int i = 0; i < 7; ++i) wheel({0, 15}); // a touchpad, short of a notch
        EXPECT_TRUE(unchanged());
        wheel({0, 15}); // the eighth makes one notch away: zoomed out one step
        if (perspective) EXPECT_NEAR(cam.DistanceToTarget(), d * 1.1, 1e-4 * d);
        else EXPECT_FLOAT_EQ(cam.FocalLength, float(fl * 0.9));
        wheel({0, -120}); // one notch towards the user: one step in
        if (perspective) EXPECT_NEAR(cam.DistanceToTarget(), d, 1e-4 * d);
        else EXPECT_FLOAT_EQ(cam.FocalLength, float(float(fl * 0.9) * 1.1));
    }
}

TEST(MainForm, ResetViewBringsTheWholeBlockBack)
{
    const std::string tall = test::TempPath("tall.mnf"), other = PlainBlock("after-orbit.mnf");
    samples::WriteDesignDocument(tall, *BlockWithBoreOut({50, 80, 400}));
    TWindow w({tall});
    TMainForm& f = w.form;
    TManifoldView& view = f.View();
    QWidget* v = f.Viewer();
    auto reach = [&] { return Reach(view, BlockAndBoreEnds(view)); };
    auto rootUnturned = [&] {
        return Near(view.GLDummyCube1()->Direction(), {0, 0, 1}) && Near(view.GLDummyCube1()->Up(), {0, 1, 0});
    };
    // Opened: framed for the window's 3D view, whole in it.
    EXPECT_EQ(view.ViewWidth(), v->width());
    EXPECT_EQ(view.ViewHeight(), v->height());
    EXPECT_LT(reach(), 1);

    // Reset View: in the View menu and on the tool bar, key Home.
    EXPECT_TRUE(f.ViewResetAction->isEnabled());
    EXPECT_EQ(f.ViewResetAction->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_NE(f.findChild<QToolBar*>("ToolBar1")->widgetForAction(f.ViewResetAction), nullptr);
    bool inViewMenu = false;
    for (QAction* m : f.menuBar()->actions())
        if (m->menu() && m->text() == "View") inViewMenu = m->menu()->actions().contains(f.ViewResetAction);
    EXPECT_TRUE(inViewMenu);

    // Panned out of sight, then Home with the keyboard focus in the
    // options column: the block is whole in view again.
    for (int i = 0; i < 4; ++i) Drag(v, {100, 100}, {700, 100}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_GT(reach(), 1.5);
    QApplication::setActiveWindow(&f);
    QCheckBox* faces = Child<QCheckBox>(f, "CheckBoxFaceNumbers");
    faces->setFocus();
    QTest::keyClick(faces, Qt::Key_Home);
    EXPECT_LT(reach(), 1);
    EXPECT_TRUE(Near(view.GLDummyCube1()->AbsolutePosition(), {0, 0, 0}));

    // Turned away by the continuous orbit: Reset View undoes that turn too.
    f.ContinuousOrbitAction->trigger();
    SendMouse(v, QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    SendMouse(v, QEvent::MouseMove, {70, 60}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i) f.Timer1Timer();
    EXPECT_FALSE(rootUnturned());
    f.ViewResetAction->trigger();
    EXPECT_TRUE(rootUnturned());
    EXPECT_LT(reach(), 1);

    // The orbit's turn is not carried over to the next file either.
    for (int i = 0; i < 5; ++i) f.Timer1Timer();
    f.ContinuousOrbitAction->trigger();
    EXPECT_FALSE(rootUnturned());
    ASSERT_TRUE(f.OpenFile(other));
    EXPECT_TRUE(rootUnturned());
    EXPECT_LT(reach(), 1);

    // Without a document there is nothing to reset.
    f.FileClose();
    EXPECT_FALSE(f.ViewResetAction->isEnabled());
}

// A window made smaller or larger right after opening keeps the whole block
// in view; once the user has moved the model, a new size keeps their camera.
TEST(MainForm, AnUntouchedViewIsFramedAgainWhenItsSizeChanges)
{
    const std::string tall = test::TempPath("tall-resized.mnf");
    samples::WriteDesignDocument(tall, *BlockWithBoreOut({50, 80, 400}));
    TWindow w({tall});
    TMainForm& f = w.form;
    TManifoldView& view = f.View();
    QWidget* v = f.Viewer();
    auto reach = [&] { return Reach(view, BlockAndBoreEnds(view)); };
    ASSERT_LT(reach(), 1);
    for (const QSize size : {QSize(640, 480), QSize(1200, 400), QSize(500, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        f.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(view.ViewWidth(), v->width());
        EXPECT_EQ(view.ViewHeight(), v->height());
        EXPECT_LT(reach(), 1);
        EXPECT_TRUE(view.AtResetView());
    }
    // Moved by the user: a new size leaves the camera and the model alone.
    Drag(v, {100, 100}, {160, 120}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(view.AtResetView());
    const auto modelAt = view.GLDummyCube1()->AbsolutePosition();
    const float distance = view.GLCamera1()->DistanceToTarget();
    f.resize(900, 700);
    QApplication::processEvents();
    EXPECT_TRUE(Near(view.GLDummyCube1()->AbsolutePosition(), modelAt));
    EXPECT_EQ(view.GLCamera1()->DistanceToTarget(), distance);
    // Reset View frames it for the new size, and it follows sizes again.
    f.ViewResetAction->trigger();
    EXPECT_TRUE(view.AtResetView());
    f.resize(640, 480);
    QApplication::processEvents();
    EXPECT_LT(reach(), 1);
}

TEST(MainForm, ContinuousOrbitUsesTheLastMovement)
{
    TWindow w({PlainBlock("orbit.mnf")});
    TMainForm& f = w.form;
    f.ContinuousOrbitAction->trigger();
    EXPECT_TRUE(f.Timer1()->isActive());
    EXPECT_EQ(f.Timer1()->interval(), 20);
    const TVector3 d0 = f.View().GLDummyCube1()->AbsoluteDirection();
    f.Timer1Timer();
    EXPECT_TRUE(Near(f.View().GLDummyCube1()->AbsoluteDirection(), d0)); // nothing moved yet
    // Ctrl held, no button: the speed is set, nothing moves.
    SendMouse(f.Viewer(), QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(f.Viewer(), QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    const TVector3 z = f.View().GLDummyRotation()->AbsoluteDirection();
    SendMouse(f.Viewer(), QEvent::MouseMove, {95, 100}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_TRUE(Near(f.View().GLDummyRotation()->AbsoluteDirection(), z));
    f.Timer1Timer();
    EXPECT_FALSE(Near(f.View().GLDummyCube1()->AbsoluteDirection(), d0));
    f.ContinuousOrbitAction->trigger();
    EXPECT_FALSE(f.Timer1()->isActive());
}

TEST(MainForm, SettingsBoxesRebuildOrOnlyApplyFlags)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    auto* settings = Child<QWidget>(f, "CategoryPanelSettings");
    auto* header = settings->findChild<QToolButton*>();
    QTest::mouseClick(header, Qt::LeftButton);
    auto* manifold = Child<QCheckBox>(f, "CheckBoxShowManifold");
    ASSERT_TRUE(manifold->isVisible());
    const bool shown = manifold->isChecked();
    EXPECT_EQ(f.View().ManifoldCube()->Visible, shown);
    TGLBaseSceneObject* first = f.View().GLDummyCube1()->Children(0);
    first->Identity.BaseColour = 4242;
    ClickBox(manifold);
    EXPECT_NE(f.IsoSettings().fData.IsoFlags.Contains(isoManifold), shown);
    EXPECT_NE(f.View().ManifoldCube()->Visible, shown);
    EXPECT_EQ(f.View().GLDummyCube1()->Children(0)->Identity.BaseColour, TColor(4242)); // not rebuilt
    EXPECT_TRUE(f.FileSaveAsAction->isEnabled()); // the status update enables it again

    auto* plugs = Child<QCheckBox>(f, "CheckBoxPlugs");
    const bool was = plugs->isChecked();
    ClickBox(plugs);
    EXPECT_NE(f.IsoSettings().fData.IsoFlags.Contains(isoPlugs), was);
    for (int i = 0; i < f.View().GLDummyCube1()->Count(); ++i)
        EXPECT_NE(f.View().GLDummyCube1()->Children(i)->Identity.BaseColour, TColor(4242)); // rebuilt
    EXPECT_NE(f.View().ManifoldCube()->Visible, shown); // the rebuilt block keeps its flag
}

// What "More..." does once the settings dialog returned OK.
TEST(MainForm, ModifiedSettingsRebuildOnlyWhenTheyMust)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    auto mark = [&] { f.View().GLDummyCube1()->Children(0)->Identity.BaseColour = 4242; };
    auto rebuilt = [&] { return f.View().GLDummyCube1()->Children(0)->Identity.BaseColour != 4242; };
    TIsometricDrawingSettingsData before = f.IsoSettings().fData;
    mark();
    f.IsoSettings().fData.SelectColor = 0x000000FF;
    f.IsoSettings().fData.BackgroundColor = 0x00FFFFFF;
    f.IsoSettings().fData.IsoFlags.Exclude(isoHoleNumbers);
    f.IsoSettings().fData.IsoFlags.Include(isoHoleNumbers); // back as it was
    f.SettingsModified(before);
    EXPECT_FALSE(rebuilt());
    EXPECT_EQ(f.Viewer()->BackgroundColor(), 0x00FFFFFFu);
    EXPECT_TRUE(f.FileSaveAsAction->isEnabled());

    before = f.IsoSettings().fData;
    f.IsoSettings().fData.TextHeightFactor = 20;
    f.IsoSettings().fData.IsoFlags.Exclude(isoFaceNumbers);
    f.SettingsModified(before);
    EXPECT_TRUE(rebuilt());
    EXPECT_FALSE(Child<QCheckBox>(f, "CheckBoxFaceNumbers")->isChecked()); // the boxes follow
}

// Save As... proposes the document's name as a bitmap and offers bitmap
// and PNG files; it writes PNG for a name ending in ".png" and BMP for any
// other, both with a white background, and the view keeps its own
// background; Cancel writes nothing.
TEST(MainForm, SaveAsWritesTheViewAsPngOrBmpOnWhite)
{
    TWindow w({PlainBlock("Block A.mnf")});
    TMainForm& f = w.form;
    f.IsoSettings().fData.BackgroundColor = 0x00FF0000; // blue
    f.Viewer()->SetBackgroundColor(0x00FF0000);

    // The window's own dialog, cancelled.
    const auto [types, dialogName] = CancelledFileDialog([&] { f.FileSaveAsActionExecute(); });
    EXPECT_EQ(types, (QStringList{"Bitmap Files (*.bmp)", "PNG Files (*.png)", "All Files (*.*)"}));
    EXPECT_TRUE(dialogName.endsWith("/Block A.bmp")) << dialogName.toStdString();

    QString proposed, folder;
    f.ChooseSaveFile = [&](const QString& Folder, const QString& Proposed) {
        folder = Folder;
        proposed = Proposed;
        return QString();
    };
    f.FileSaveAsActionExecute();
    EXPECT_EQ(proposed, "Block A.bmp");
    EXPECT_EQ(folder, f.SaveDialogInitialDir());

    for (const auto& [name, format] : {std::pair{"saved picture.png", "png"},
                                       {"SAVED.PNG", "png"},
                                       {"saved picture.bmp", "bmp"},
                                       {"saved.gif", "bmp"}}) {
        SCOPED_TRACE(name);
        const std::string out = test::TempPath(name);
        std::filesystem::remove(out);
        f.ChooseSaveFile = [&](const QString&, const QString&) { return QString::fromStdString(out); };
        f.FileSaveAsActionExecute();
        ASSERT_TRUE(std::filesystem::exists(out));
        const bool png = std::string(format) == "png";
        EXPECT_EQ(test::ReadBytes(out).substr(0, png ? 4 : 2), png ? "\x89PNG" : "BM");
        // Read back by the format its bytes declare.
        EXPECT_EQ(QImageReader::imageFormat(QString::fromStdString(out)).toStdString(), format);
        const QImage picture(QString::fromStdString(out), format);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), f.Viewer()->width());
        EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    }
    EXPECT_EQ(f.Viewer()->BackgroundColor(), 0x00FF0000u);
    const QImage screen = f.Viewer()->grabFramebuffer();
    EXPECT_EQ(screen.pixelColor(2, 2), QColor(0, 0, 255));
}

// The triangle count a binary STL file declares, or -1 when its size does
// not agree with it (80-byte header, the count, 50 bytes a triangle).
long StlTriangles(const std::string& path)
{
    const std::string bytes = test::ReadBytes(path);
    if (bytes.size() < 84) return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 80;
    const long n = long(p[0]) | long(p[1]) << 8 | long(p[2]) << 16 | long(p[3]) << 24;
    return bytes.size() == size_t(84 + 50 * n) ? n : -1;
}

// File > Export 3D... offers the model formats, proposes the document's name
// as ".glb", writes what the view shows (a group hidden by the filter stays
// out) and refuses a name of no model format with an error.
TEST(MainForm, Export3DWritesTheModelTheViewShows)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    EXPECT_TRUE(f.FileExport3DAction->isEnabled());
    const auto [types, dialogName] = CancelledFileDialog([&] { f.FileExport3DActionExecute(); });
    EXPECT_EQ(types, (QStringList{"glTF Binary (*.glb)", "glTF (*.gltf)", "STL (*.stl)"}));
    EXPECT_TRUE(dialogName.endsWith("/groups.glb")) << dialogName.toStdString();

    auto exportTo = [&](const std::string& name) {
        const std::string out = test::TempPath(name);
        std::filesystem::remove(out);
        f.ChooseExportFile = [&](const QString&, const QString&) { return QString::fromStdString(out); };
        f.FileExport3DActionExecute();
        return out;
    };
    const std::string glb = exportTo("window model.glb");
    EXPECT_EQ(test::ReadBytes(glb).substr(0, 4), "glTF");
    const long all = StlTriangles(exportTo("window model.stl"));
    EXPECT_GT(all, 0);

    ClickBox(f.GroupRowWidgets()[2].CheckBox); // group C alone: the others hidden
    const long groupC = StlTriangles(exportTo("window model C.stl"));
    EXPECT_GT(groupC, 0);
    EXPECT_LT(groupC, all);

    const std::string wrong = test::TempPath("window model.obj");
    std::filesystem::remove(wrong);
    f.ChooseExportFile = [&](const QString&, const QString&) { return QString::fromStdString(wrong); };
    EXPECT_THROW(f.FileExport3DActionExecute(), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(wrong));
}

// File > Recent: the last ten designs opened, the last on top and each once;
// a chosen entry whose file is gone leaves the list with a message and the
// open design stays; the list is there again at the next start.
TEST(MainForm, RecentFilesListTheLastTenAndForgetMissingOnes)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 11; ++i) files.push_back(PlainBlock("recent " + std::to_string(i) + ".mnf"));
    std::vector<std::string> listed;
    {
        TWindow w;
        TMainForm& f = w.form;
        EXPECT_FALSE(f.RecentMenu()->isEnabled());
        for (const std::string& file : files) ASSERT_TRUE(f.OpenFile(file));
        ASSERT_TRUE(f.OpenFile(files[4]));
        ASSERT_EQ(f.RecentFiles().size(), 10u);
        EXPECT_EQ(f.RecentFiles()[0], files[4]);
        EXPECT_EQ(f.RecentFiles()[1], files[10]);
        EXPECT_EQ(std::count(f.RecentFiles().begin(), f.RecentFiles().end(), files[4]), 1);
        EXPECT_EQ(std::find(f.RecentFiles().begin(), f.RecentFiles().end(), files[0]), f.RecentFiles().end());
        const QList<QAction*> actions = f.RecentMenu()->actions();
        ASSERT_EQ(actions.size(), 10);
        EXPECT_TRUE(actions[0]->text().contains("recent 5.mnf")) << actions[0]->text().toStdString();
        EXPECT_TRUE(f.RecentMenu()->isEnabled());

        // The entry below the top one is deleted on disk, then chosen.
        const std::string gone = f.RecentFiles()[1];
        std::filesystem::remove(gone);
        actions[1]->trigger();
        EXPECT_EQ(f.RecentFiles().size(), 9u);
        EXPECT_EQ(std::find(f.RecentFiles().begin(), f.RecentFiles().end(), gone), f.RecentFiles().end());
        EXPECT_EQ(f.RecentMenu()->actions().size(), 9);
        EXPECT_TRUE(f.statusBar()->currentMessage().contains(QString::fromStdString(gone)))
            << f.statusBar()->currentMessage().toStdString();
        EXPECT_EQ(f.Manifold().FileName(), files[4]);

        // Another entry opens its design and goes to the top.
        const std::string third = f.RecentFiles()[2];
        f.RecentMenu()->actions()[2]->trigger();
        EXPECT_EQ(f.Manifold().FileName(), third);
        EXPECT_EQ(f.RecentFiles()[0], third);
        listed = f.RecentFiles();
        f.close();
    }
    TWindow w;
    EXPECT_EQ(w.form.RecentFiles(), listed);
    EXPECT_EQ(w.form.RecentMenu()->actions().size(), int(listed.size()));
}

// Clipboard puts the picture of the view on the clipboard, through the
// temporary bitmap that stays behind.
TEST(MainForm, ClipboardGetsThePicture)
{
    TWindow w({PlainBlock("clip.mnf")});
    TMainForm& f = w.form;
    QApplication::clipboard()->clear();
    f.ToolsClipboardActionExecute();
    const QImage pasted = QApplication::clipboard()->image();
    ASSERT_FALSE(pasted.isNull());
    EXPECT_GE(pasted.width(), f.Viewer()->width());
    EXPECT_EQ(pasted.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_TRUE(std::filesystem::exists(ClipboardPictureFile().toStdString()));
}

// Open In Quorvane...: the path comes from the input box when the desktop
// knows no program; a second hand-off with the same answer asks nothing and
// starts the program with the document. Cancel in the input box ends the
// command there.
TEST(MainForm, OpenInQuorvaneStartsTheProgramWithTheDocument)
{
    const std::string design = PlainBlock("handoff.mnf");
    TWindow w({design});
    TMainForm& f = w.form;
    const std::string program = test::TempPath("design-program");
    test::WriteBytes(program, "#!/bin/sh\n");
    int asked = 0, others = 0;
    std::vector<std::vector<std::string>> started;
    f.AskDesignProgramPath = [&](const std::string&, const std::string&, const std::string&) {
        ++asked;
        return std::optional<std::string>(program);
    };
    f.ConfirmDesignProgramPath = [&](const std::string&) {
        ++others;
        return true;
    };
    f.TellDesignProgramProblem = [&](const std::string&) { ++others; };
    f.StartProgram = [&](const std::vector<std::string>& words) {
        started.push_back(words);
        return std::string();
    };
    f.ToolsOpenInQuorvaneActionExecute();
    f.ToolsOpenInQuorvaneActionExecute();
    EXPECT_EQ(f.PathToQuorvane(), program);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(others, 0);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (std::vector<std::string>{program, f.Manifold().FFileName}));

    // Cancelled input box with no path known: that box, and nothing else.
    TWindow w2({design});
    int dialogs = 0;
    w2.form.AskDesignProgramPath = [&](const std::string&, const std::string&, const std::string&) {
        ++dialogs;
        return std::optional<std::string>();
    };
    w2.form.ConfirmDesignProgramPath = [&](const std::string&) {
        ++dialogs;
        return false;
    };
    w2.form.TellDesignProgramProblem = [&](const std::string&) { ++dialogs; };
    w2.form.StartProgram = f.StartProgram;
    w2.form.ToolsOpenInQuorvaneActionExecute();
    EXPECT_EQ(w2.form.PathToQuorvane(), "");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(started.size(), 2u);
}

// This viewer kept as the design program (an older version could take it
// for one) is never written back to the settings.
TEST(MainForm, ThisViewerIsNeverSavedAsTheDesignProgram)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::filesystem::create_directories(std::filesystem::path(MainSettingsFile()).parent_path());
    SaveMainSettings(MainSettingsFile(), {self, ""});
    {
        TWindow w;
        EXPECT_EQ(w.form.PathToQuorvane(), self);
        w.form.close();
    }
    TMainSettings kept;
    ASSERT_TRUE(LoadMainSettings(MainSettingsFile(), kept));
    EXPECT_EQ(kept.PathToMain, "");
}

// The window opens what the table of design files names, in any letter
// case, and refuses any other name in one line that names the extensions.
TEST(MainForm, OpensTheKindsOfDesignFileTheTableNames)
{
    TWindow w;
    TMainForm& f = w.form;
    for (const TDesignFileType& t : kDesignFileTypes) {
        // Written in the kind's own format, named with the extension in capitals.
        const std::string path = test::TempPath("table" + AsciiUpper(t.Extension));
        std::filesystem::copy_file(PlainBlock(std::string("table") + t.Extension), path,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(f.OpenFile(path)) << path;
        EXPECT_EQ(f.ToolsOpenInQuorvaneAction->isEnabled(), !t.ViewerFile) << path;
    }
    const std::string text = test::TempPath("design.txt");
    std::filesystem::copy_file(PlainBlock("design.mnf"), text, std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(f.OpenFile(text));
    EXPECT_EQ(f.statusBar()->currentMessage().toStdString(),
              "\"" + text + "\" could not be opened: the accepted extensions are .mnf and .mvf");
}

// "More...": the settings dialog opens modally on the window's settings;
// Cancel changes nothing, OK applies what changed.
TEST(MainForm, MoreOpensTheSettingsDialog)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    const auto closeDialog = [](bool ok, bool untickFaceNumbers) {
        QTimer::singleShot(0, [ok, untickFaceNumbers] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), "Isometric View Settings");
            if (untickFaceNumbers) d->findChild<QCheckBox*>("CheckBoxFaceNumbers")->setChecked(false);
            ok ? d->accept() : d->reject();
        });
    };
    const TIsometricDrawingFlags flags = f.IsoSettings().fData.IsoFlags;
    ASSERT_TRUE(flags.Contains(isoFaceNumbers));
    closeDialog(false, true);
    f.SpeedButtonExtraClick();
    EXPECT_EQ(f.IsoSettings().fData.IsoFlags, flags);

    closeDialog(true, true);
    f.SpeedButtonExtraClick();
    EXPECT_FALSE(f.IsoSettings().fData.IsoFlags.Contains(isoFaceNumbers));
    EXPECT_FALSE(Child<QCheckBox>(f, "CheckBoxFaceNumbers")->isChecked());
}

TEST(MainForm, GroupFilterOnCartridgeDesign)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    const auto& rows = f.GroupRowWidgets();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Label->text(), "A");
    EXPECT_TRUE(rows[0].CheckBox->isChecked());
    EXPECT_EQ(rows[0].Label->y(), rows[0].CheckBox->y());
    EXPECT_EQ(rows[2].Label->y(), rows[2].CheckBox->y());

    ClickBox(rows[0].CheckBox); // group A alone
    EXPECT_EQ(f.VisibleGroupNames(), std::vector<std::string>{"A"});
    EXPECT_FALSE(rows[1].CheckBox->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(f, "CheckBoxAll")->isChecked());
    auto vis = HoleVisibility(f);
    EXPECT_TRUE(AllVisible(vis[2], false)); // group C hidden
    EXPECT_TRUE(AllVisible(vis[3], true));  // group A (selected hole)
    EXPECT_TRUE(AllVisible(vis[4], false)); // deepest step without group
    // The cavity: only its step of group "a" (any letter case) is normal;
    // with "Hide not selected" its other segments are darkened, not hidden.
    EXPECT_TRUE(std::find(vis[1].begin(), vis[1].end(), true) != vis[1].end());

    ClickBox(Child<QCheckBox>(f, "CheckBoxHideNotSelected"));
    vis = HoleVisibility(f);
    EXPECT_TRUE(AllVisible(vis[2], true)); // darkened now, so drawn

    // A click on a row's label does nothing; "All" clears the filter.
    f.CheckBoxGroupClick(rows[1].Label);
    EXPECT_EQ(f.VisibleGroupNames(), std::vector<std::string>{"A"});
    ClickBox(Child<QCheckBox>(f, "CheckBoxAll"));
    EXPECT_TRUE(f.VisibleGroupNames().empty());
    for (const auto& r : rows) EXPECT_TRUE(r.CheckBox->isChecked());
    for (const auto& [hole, v] : HoleVisibility(f)) EXPECT_TRUE(AllVisible(v, true)) << hole;
}

TEST(MainForm, CollapsingSettingsGivesItsSpaceToGroups)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    auto* groups = Child<QWidget>(f, "CategoryPanelGroups");
    auto* settings = Child<QWidget>(f, "CategoryPanelSettings");
    auto* group1 = Child<QWidget>(f, "CategoryPanelGroup1");
    const int collapsed = groups->height();
    QTest::mouseClick(settings->findChild<QToolButton*>(), Qt::LeftButton); // expand
    EXPECT_LT(groups->height(), collapsed);
    EXPECT_EQ(groups->height() + settings->height() + Child<QWidget>(f, "CategoryPanelExport")->height(),
              group1->height());
    QTest::mouseClick(settings->findChild<QToolButton*>(), Qt::LeftButton); // collapse again
    EXPECT_EQ(groups->height(), collapsed);
}

TEST(MainForm, DroppedFileOpens)
{
    TWindow w;
    TMainForm& f = w.form;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(PlainBlock("dropped.mnf")))});
    const QPoint at = f.Viewer()->mapTo(&f, QPoint(50, 50));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&f, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&f, &drop);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.StatusText(1), "Xmax=120.5");
}

TEST(MainForm, AccessibleNamesAndStates)
{
    TWindow w({GroupDesign()});
    TMainForm& f = w.form;
    auto iface = [](QObject* o) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        EXPECT_NE(i, nullptr);
        return i;
    };
    auto* bar = f.findChild<QToolBar*>("ToolBar1");
    for (QAction* a : {f.FileOpenAction, f.FileSaveAsAction, f.ToolsOpenInQuorvaneAction, f.ViewRotateAction}) {
        QAccessibleInterface* i = iface(bar->widgetForAction(a));
        EXPECT_EQ(i->text(QAccessible::Name), a->text());
        EXPECT_EQ(i->state().disabled, !a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_FALSE(iface(bar->widgetForAction(f.FileSaveAsAction))->state().disabled);
    f.ViewZoomAction->trigger();
    EXPECT_TRUE(iface(bar->widgetForAction(f.ViewZoomAction))->state().checked);
    QAccessibleInterface* faces = iface(Child<QCheckBox>(f, "CheckBoxFaceNumbers"));
    EXPECT_EQ(faces->text(QAccessible::Name), "Face Numbers");
    EXPECT_TRUE(faces->state().checkable);
    EXPECT_EQ(iface(Child<QCheckBox>(f, "CheckBoxHideNotSelected"))->text(QAccessible::Name), "Hide not selected");
    EXPECT_TRUE(iface(Child<QCheckBox>(f, "CheckBoxHideNotSelected"))->state().checked);
    EXPECT_EQ(iface(Child<QCheckBox>(f, "CheckBoxAll"))->text(QAccessible::Name), "All");
    QAccessibleInterface* row = iface(f.GroupRowWidgets()[1].CheckBox);
    EXPECT_EQ(row->text(QAccessible::Name), "B");
    EXPECT_TRUE(row->state().checked);
    EXPECT_EQ(iface(Child<QToolButton>(f, "Button3"))->text(QAccessible::Name), "Exit");
    EXPECT_EQ(iface(Child<QLabel>(f, "StatusPanel6"))->text(QAccessible::Name), "4 hole(s)");
    EXPECT_EQ(iface(Child<QLabel>(f, "StatusPanel4"))->text(QAccessible::Name), "Metric");
    f.FileCloseAction->trigger();
    EXPECT_TRUE(iface(bar->widgetForAction(f.FileSaveAsAction))->state().disabled);
}

TEST(MainForm, SettingsAndPlacementKeptToTheNextStart)
{
    const std::string file = PlainBlock("kept.mnf");
    {
        TWindow w({file});
        TMainForm& f = w.form;
        QTest::mouseClick(Child<QWidget>(f, "CategoryPanelSettings")->findChild<QToolButton*>(), Qt::LeftButton);
        ClickBox(Child<QCheckBox>(f, "CheckBoxHoleTexts"));
        EXPECT_FALSE(f.IsoSettings().fData.IsoFlags.Contains(isoHoleTexts));
        f.resize(1000, 800);
        f.close();
    }
    EXPECT_TRUE(std::filesystem::exists(MainSettingsFile()));
    EXPECT_TRUE(std::filesystem::exists(NamedSettingsFile("IsoView")));
    EXPECT_TRUE(std::filesystem::exists(WindowPosFile()));
    TWindow w;
    TMainForm& f = w.form;
    EXPECT_FALSE(f.IsoSettings().fData.IsoFlags.Contains(isoHoleTexts));
    EXPECT_FALSE(Child<QCheckBox>(f, "CheckBoxHoleTexts")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(f, "CheckBoxFaceNumbers")->isChecked());
    EXPECT_EQ(f.size(), QSize(1000, 800));
    EXPECT_EQ(f.OpenDialogInitialDir(), QString::fromStdString(std::filesystem::path(file).parent_path().string()));
}

namespace {
struct TThrower : QObject {
    bool event(QEvent*) override { throw std::runtime_error("The disk is full."); }
};
} // namespace

TEST(MainForm, ExceptionEndingACommandBecomesAnErrorMessage)
{
    TWindow w;
    TMessageCollector messages;
    TThrower t;
    QEvent e(QEvent::User);
    QApplication::sendEvent(&t, &e);
    ASSERT_EQ(messages.Entries().size(), 1u);
    EXPECT_EQ(messages.Entries()[0].Kind, TMessageKind::Error);
    EXPECT_EQ(messages.Entries()[0].Text, "The disk is full.");
    EXPECT_TRUE(w.form.isVisible()); // the program goes on
}

TEST(MainForm, WithoutThe3DMouseServiceNoPollTimerRuns)
{
    if (test::SpacenavdReachable())
        GTEST_SKIP() << "a spacenavd runs on this machine; the case without one cannot be made";
    TWindow w({PlainBlock("nodevice.mnf")});
    ASSERT_NE(w.form.Device(), nullptr);
    EXPECT_FALSE(w.form.Device()->FLoaded);
    EXPECT_FALSE(w.form.PollTimer3DDevice()->isActive());
    EXPECT_TRUE(w.form.Loaded());
}

// The 3D mouse moves the view exactly as the navigation handlers do when
// called with the device's values: the window's polls are checked against
// a view of the same document driven by the handlers directly.
TEST(MainForm, The3DMouseDrivesTheViewThroughTheHandlers)
{
    TWindow w({PlainBlock("device.mnf")});
    TMainForm& f = w.form;
    auto state = std::make_shared<test::TFake3DMouseState>();
    f.Use3DDevice(test::NewFakeDevice(state));
    EXPECT_TRUE(f.PollTimer3DDevice()->isActive());
    EXPECT_EQ(f.PollTimer3DDevice()->interval(), 10);

    TManifoldView ref(f.IsoSettings());
    ref.SetViewSize(f.View().ViewWidth(), f.View().ViewHeight()); // framed as the window's view
    ref.DocumentLoaded(f.Manifold());
    TNavigator nav(ref);
    auto same = [&](const char* step) {
        const TMatrix4 a = f.View().GLDummyRotation()->AbsoluteMatrix(), b = ref.GLDummyRotation()->AbsoluteMatrix();
        const TMatrix4 c = f.View().GLDummyCube1()->AbsoluteMatrix(), d = ref.GLDummyCube1()->AbsoluteMatrix();
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(a.m[size_t(i)], b.m[size_t(i)], 1e-5) << step;
            EXPECT_NEAR(c.m[size_t(i)], d.m[size_t(i)], 1e-5) << step;
        }
        EXPECT_NEAR(f.View().GLCamera1()->DistanceToTarget(), ref.GLCamera1()->DistanceToTarget(), 1e-5) << step;
        EXPECT_FLOAT_EQ(f.View().GLCamera1()->FocalLength, ref.GLCamera1()->FocalLength) << step;
    };
    auto move = [&](const T3DMouseMotion& m) {
        const TRotation3D r = RotationOfMotion(m);
        const TTranslation3D t = TranslationOfMotion(m);
        nav.DeviceRotation(r.X, r.Y, r.Z, r.Angle);
        nav.DeviceTranslation(t.X, t.Y, t.Z, t.Length);
    };
    same("start");
    const TVector3 z0 = f.View().GLDummyRotation()->AbsoluteDirection();
    const float d0 = f.View().GLCamera1()->DistanceToTarget();

    f.timerPoll3DDeviceTimer(); // at rest: nothing moves
    same("at rest");
    EXPECT_TRUE(Near(f.View().GLDummyRotation()->AbsoluteDirection(), z0));

    const T3DMouseMotion held{250, -180, -300, 120, -200, 90};
    state->Motion(held.X, held.Y, held.Z, held.RX, held.RY, held.RZ);
    f.timerPoll3DDeviceTimer();
    move(held);
    same("pushed, pulled and twisted");
    EXPECT_FALSE(Near(f.View().GLDummyRotation()->AbsoluteDirection(), z0));
    EXPECT_GT(f.View().GLDummyCube1()->AbsolutePosition().Y, 0); // pushed right: the model moves right
    EXPECT_LT(f.View().GLCamera1()->DistanceToTarget(), d0);     // pulled: the model comes closer
    f.timerPoll3DDeviceTimer();                                  // still held, no new report
    move(held);
    same("held");

    // Key 0 recentres, key 1 restores the standard view; a press and
    // release within one poll still count, and the puck was let go.
    state->Motion(0, 0, 0, 0, 0, 0);
    state->Button(0, true);
    state->Button(0, false);
    state->Button(1, true);
    f.timerPoll3DDeviceTimer();
    move({});
    nav.DeviceKey(0, true);
    nav.DeviceKey(0, false);
    nav.DeviceKey(1, true);
    same("keys");
    EXPECT_TRUE(Near(f.View().GLDummyCube1()->AbsolutePosition(), {0, 0, 0}));
    EXPECT_TRUE(Near(f.View().GLDummyRotation()->AbsoluteDirection(), z0));

    // The service goes away: said once in the status bar, polling stops.
    state->Lost = true;
    f.timerPoll3DDeviceTimer();
    EXPECT_FALSE(f.PollTimer3DDevice()->isActive());
    EXPECT_TRUE(f.statusBar()->currentMessage().contains("spacenavd"));
    EXPECT_TRUE(Child<QLabel>(f, "StatusPanel6")->isVisible());
    EXPECT_EQ(Child<QLabel>(f, "StatusPanel0")->toolTip(), f.statusBar()->currentMessage());
    f.statusBar()->clearMessage();
    f.timerPoll3DDeviceTimer();
    EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(state->Drains, 5);
}

TEST(MainForm, ClosingReleasesThe3DMouse)
{
    TWindow w;
    auto state = std::make_shared<test::TFake3DMouseState>();
    w.form.Use3DDevice(test::NewFakeDevice(state));
    ASSERT_TRUE(w.form.PollTimer3DDevice()->isActive());
    // The timer polls by itself.
    state->Button(0, true);
    QTRY_VERIFY(state->Drains > 0 && state->Pending.empty());
    w.form.close();
    EXPECT_FALSE(w.form.PollTimer3DDevice()->isActive());
    EXPECT_EQ(w.form.Device(), nullptr);
    EXPECT_EQ(state->Disconnects, 1);
}

// The demo as the window shows it: the 3D view holds the block in bore
// colours on the black background. With QV_SCREENSHOT_DIR set, the window
// is also saved there as window.png.
TEST(MainForm, DemoInTheWindow)
{
    const std::string demo = test::TempPath("demo.mnf");
    samples::WriteDemoDesign(demo, false);
    TWindow w({demo});
    TMainForm& f = w.form;
    f.resize(1100, 900);
    QTest::qWait(50);
    const QImage view = f.Viewer()->grabFramebuffer();
    ASSERT_FALSE(view.isNull());
    int coloured = 0;
    for (int y = 0; y < view.height(); y += 4)
        for (int x = 0; x < view.width(); x += 4) {
            const QColor c = view.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60) ++coloured;
        }
    EXPECT_GT(coloured, 50);
    EXPECT_EQ(view.pixelColor(2, 2), QColor(0, 0, 0)); // background until a settings colour
    if (const char* dir = std::getenv("QV_SCREENSHOT_DIR")) {
        f.grab().save(QString(dir) + "/window.png");
        QTest::mouseClick(Child<QWidget>(f, "CategoryPanelSettings")->findChild<QToolButton*>(), Qt::LeftButton);
        QTest::mouseClick(Child<QWidget>(f, "CategoryPanelExport")->findChild<QToolButton*>(), Qt::LeftButton);
        ClickBox(f.GroupRowWidgets()[0].CheckBox);
        QTest::qWait(50);
        f.grab().save(QString(dir) + "/window-panels.png");
    }
}

TEST(MainForm, HoverHighlightsTheBoreAndNamesIt)
{
    // One bore of group P straight into face 3, which faces the viewer in
    // the standard view.
    auto doc = NewDesign({100, 100, 100});
    AddGroup(*doc, "P", 0x000000FF);
    THole* hole = AddHole(*doc, 5, 3, 40, 60);
    TStep* step = AddStep(*hole, 30, 60, 120);
    step->FData.GroupCode = "P";
    step->FData.Thread = "M36";
    step->FData.Attribute.Include(saThreaded);
    const std::string path = test::TempPath("hover.mnf");
    samples::WriteDesignDocument(path, *doc);
    TWindow w({path});
    TMainForm& f = w.form;
    QWidget* v = f.Viewer();
    TManifoldView& view = f.View();
    ASSERT_EQ(view.ViewWidth(), v->width());
    ASSERT_EQ(view.ViewHeight(), v->height());

    // The bore's solids and their colours before any hover.
    std::vector<std::pair<TGLCylinderBase*, TColorVector>> solids;
    for (int i = 0; i < view.GLDummyCube1()->Count(); ++i)
        if (auto* s = dynamic_cast<TGLCylinderBase*>(view.GLDummyCube1()->Children(i));
            s && s->Identity.HoleNumber == 5 && s->Visible)
            solids.emplace_back(s, s->GetMaterial().FrontProperties.Diffuse);
    ASSERT_FALSE(solids.empty());
    const TColorVector select = ConvertWinColor(f.IsoSettings().fData.SelectColor);

    // The pointer on the bore's axis, 30 mm deep in the block.
    double x = 0, y = 0;
    const TXYZPoint mid{30, 40, 60};
    const TVector3 world =
        view.GLDummyCube1()->AbsoluteMatrix().TransformPoint(drawing::ScenePoint(doc->FData.Max, view.SC(), mid));
    ASSERT_TRUE(ProjectInView(view, world, x, y));
    SendMouse(v, QEvent::MouseMove, QPoint(int(x), int(y)), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.HoveredHole(), 5);
    const QString text = f.statusBar()->currentMessage();
    for (const char* part : {"Hole 5", "group P", "diameter 30", "depth 60", "thread M36", "face 3 at 40, 60"})
        EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
    for (const auto& [s, before] : solids) {
        const TColorVector now = s->GetMaterial().FrontProperties.Diffuse;
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(now[size_t(k)], select[size_t(k)]);
    }

    // Off the block: nothing is highlighted, the colours are back and the
    // status text is gone.
    SendMouse(v, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.HoveredHole(), 0);
    EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty());
    for (const auto& [s, before] : solids) EXPECT_EQ(s->GetMaterial().FrontProperties.Diffuse, before);

    // A drag that starts on the bore turns the view and ends the highlight.
    SendMouse(v, QEvent::MouseMove, QPoint(int(x), int(y)), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(f.HoveredHole(), 5);
    Drag(v, QPoint(int(x), int(y)), QPoint(int(x) + 5, int(y)), Qt::LeftButton);
    EXPECT_EQ(f.HoveredHole(), 0);
    for (const auto& [s, before] : solids) EXPECT_EQ(s->GetMaterial().FrontProperties.Diffuse, before);
}
