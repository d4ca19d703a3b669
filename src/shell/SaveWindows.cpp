/*
 * Keeps a window's placement in an ini file between runs. RestoreWindowPlacement reads the stored
 * placement of the window's section when the file exists. It passes that placement, the monitor
 * bounds and the mode to DecideRestore, then applies the action it returns. SaveWindowPlacement
 * records the window's state and bounds and writes the file again. TSaveWindow and TSaveWindowNew
 * find the section, restore when they are constructed and save when they are destroyed. Their
 * QPointer turns null once the window is gone, and both functions then return at once.
 */
#include "shell/SaveWindows.h"

#include "core/Messages.h"
#include "platform/IniFiles.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <filesystem>

namespace qv {

namespace {

TScreenRect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// A window the user can resize: its minimum and maximum sizes differ.
bool IsResizable(const QWidget* form)
{
    // Only a resizable window gets a stored size; a fixed-size one keeps its own.
    return form->minimumSize() != form->maximumSize() &&
           !form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

void ReportSaveError(const std::exception& e) { ShowMessage(TMessageKind::Error, e.what()); }

} // namespace

void SetSystemIconFont(QWidget* Widget)
{
    SetFontFamilyAndSize(Widget, QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void SetFontFamilyAndSize(QWidget* Widget, const QFont& Font)
{
    QFont font = Widget->font();
    font.setFamily(Font.family());
    // A QFont gives -1 for whichever size kind was not set, so only the kind that was set is
    // copied; with neither, the widget keeps its size.
    if (Font.pointSizeF() > 0) font.setPointSizeF(Font.pointSizeF());
    else if (Font.pixelSize() > 0) font.setPixelSize(Font.pixelSize());
    Widget->setFont(font);
}

std::vector<TScreenRect> MonitorRects()
{
    std::vector<TScreenRect> result;
    for (const QScreen* screen : QGuiApplication::screens()) result.push_back(ToRect(screen->geometry()));
    return result;
}

TScreenRect PrimaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen can be null when no screen is attached; an empty rectangle is returned then.
    return screen ? ToRect(screen->geometry()) : TScreenRect{};
}

std::string WindowSection(const QWidget* form)
{
    const QString name = form->objectName();
    // Windows without an object name fall back to the class name, so unnamed windows of one class
    // share a section.
    return (name.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : name).toStdString();
}

void RestoreWindowPlacement(QWidget* form, const std::string& iniFileName, const std::string& section,
                            TWindowToFullScreen mode)
{
    if (!form) return;
    std::error_code ec;
    // The error_code form makes a failed check count as no file instead of throwing; stored then
    // stays default-constructed for DecideRestore.
    const bool exists = std::filesystem::exists(iniFileName, ec);
    TWindowPlacement stored;
    if (exists) {
        const TIniFile ini(iniFileName);
        stored = ReadWindowPlacement(ini, section);
    }
    const TRestoreAction action = DecideRestore(exists, stored, mode, MonitorRects(), PrimaryScreenRect());
    const TScreenRect& b = action.Bounds;
    // Only the minimised, maximised and full-screen flags are cleared; other state flags are kept.
    const Qt::WindowStates normal =
        form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (action.Kind) {
    case TRestoreAction::Keep: break;
    case TRestoreAction::Default:
        form->move(b.Left, b.Top);
        form->resize(b.Width, b.Height);
        form->setWindowState(normal);
        break;
    case TRestoreAction::Normal:
        // An explicit position also keeps a dialog from being centred on
        // its parent when shown.
        form->move(b.Left, b.Top);
        if (IsResizable(form)) form->resize(b.Width, b.Height);
        form->setWindowState(normal);
        break;
    case TRestoreAction::Maximized:
        form->move(b.Left, b.Top);
        form->resize(b.Width, b.Height);
        form->setWindowState(normal | Qt::WindowMaximized);
        break;
    }
}

void SaveWindowPlacement(QWidget* form, const std::string& iniFileName, const std::string& section)
{
    if (!form) return;
    TWindowPlacement p;
    const Qt::WindowStates state = form->windowState();
    // A window that is both minimised and maximised is saved as minimised, and a full-screen one
    // as normal.
    p.State = state.testFlag(Qt::WindowMinimized)   ? wsMinimized
              : state.testFlag(Qt::WindowMaximized) ? wsMaximized
                                                    : wsNormal;
    // For a maximised window these are its maximised bounds.
    p.Left = form->pos().x();
    p.Top = form->pos().y();
    p.Width = form->width();
    p.Height = form->height();
    // Read the file now, not when the window was created: other windows may
    // have saved their sections meanwhile.
    TIniFile ini(iniFileName);
    WriteWindowPlacement(ini, section, p);
    // Writing happens here, so a file that cannot be written throws from this call.
    ini.UpdateFile();
}

// --- TSaveWindow ---------------------------------------------------------------

TSaveWindow::TSaveWindow(std::string AIniFileName, QWidget* AForm, TWindowToFullScreen AMode, QWidget* FontOf,
                         bool UseWithRibbon)
    : FIniFileName(std::move(AIniFileName)), FForm(AForm), FMode(AMode), fUseWithRibbon(UseWithRibbon)
{
    // The font is set before Restore, so it is already in place when the window is placed.
    if (FontOf) SetSystemIconFont(FontOf);
    if (AForm) FSection = WindowSection(AForm);
    // The section must be known before restoring; with no form it stays empty and Restore returns
    // at once.
    Restore();
}

TSaveWindow::~TSaveWindow()
{
    try {
        // An exception escaping a destructor would end the program, so a failed save becomes an
        // error message instead.
        Save();
    } catch (const std::exception& e) {
        ReportSaveError(e);
    }
}

void TSaveWindow::Restore() { RestoreWindowPlacement(FForm, FIniFileName, FSection, FMode); }

void TSaveWindow::Save() { SaveWindowPlacement(FForm, FIniFileName, FSection); }

// --- TSaveWindowNew ------------------------------------------------------------

TSaveWindowNew::TSaveWindowNew(std::string IniFileName, QWidget* Form, TWindowToFullScreen Mode)
    : fIniFileName(std::move(IniFileName)), fForm(Form), FMode(Mode)
{
    if (Form) fSection = WindowSection(Form);
    Restore();
}

TSaveWindowNew::~TSaveWindowNew()
{
    try {
        Save();
    } catch (const std::exception& e) {
        ReportSaveError(e);
    }
}

void TSaveWindowNew::Restore() { RestoreWindowPlacement(fForm, fIniFileName, fSection, FMode); }

void TSaveWindowNew::Save() { SaveWindowPlacement(fForm, fIniFileName, fSection); }

} // namespace qv
