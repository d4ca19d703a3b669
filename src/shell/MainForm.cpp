#include "shell/MainForm.h"

#include "document/DesignFiles.h"
#include "document/Manifolds.h"
#include "platform/MachineId.h"
#include "platform/MainSettings.h"
#include "platform/ProgramIdentity.h"
#include "platform/SettingsFolders.h"
#include "platform/SpnavSource.h"
#include "shell/AboutDlg.h"
#include "shell/CategoryPanel.h"
#include "shell/CheckVersionDlg.h"
#include "shell/Export.h"
#include "shell/IsometricDrawingControls.h"
#include "shell/IsometricDrawingSettingsDlg.h"
#include "shell/MainFormIcons.h"
#include "shell/SaveWindows.h"
#include "shell/StatusTexts.h"
#include "shell/UpdateHooks.h"
#include "shell/ViewOptions.h"
#include "view3d/DisplayModes.h"
#include "view3d/Picking.h"
#include "view3d/scene/GLSceneViewer.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolTip>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>

namespace qv {

namespace {

// A file's folder without a trailing separator.
QString FolderOf(const std::string& FileName)
{
    return QString::fromStdString(std::filesystem::absolute(FileName).parent_path().string());
}

// The ten "Settings" check boxes, top to bottom.
struct TSettingsBox {
    const char* Name;
    const char* Caption;
};
constexpr TSettingsBox kSettingsBoxes[] = {
    {"CheckBoxFaceNumbers", "&Face Numbers"},   {"CheckBoxHoleNumbers", "H&ole Numbers"},
    {"CheckBoxShowManifold", "Show &Manifold"}, {"CheckBoxShowThread", "Show &Thread"},
    {"CheckBoxContours", "Contour&s"},          {"CheckBoxShowPorts", "Show &Ports"},
    {"CheckBoxHoleTexts", "Hole Text"},         {"CheckBoxPlugs", "Plugs"},
    {"CheckBoxItemNumbers", "Item Numbers"},    {"CheckBoxDummyHoles", "Dummy Holes"},
};

// Design widths of the status panels; panel 0 takes what the others leave.
constexpr int kStatusWidths[7] = {50, 80, 80, 80, 60, 130, 100};

QString Caption(const QString& text) { return QString(text).remove('&'); }

} // namespace

TMainForm::TMainForm(std::vector<std::string> Arguments, QWidget* Parent)
    : QMainWindow(Parent), fArguments(std::move(Arguments)), FManifold(std::make_unique<TManifold>()),
      fView(fIsoSettings), fNavigator(fView), fMessages(this)
{
    fPreviousMessages = SetMessageHandler(&fMessages);
    setObjectName("MainForm");
    setWindowTitle(QString::fromStdString(ProgramName));
    setAcceptDrops(true);

    CreateActions();
    CreateMenu();
    CreateToolBar();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    GLSceneViewer1 = new scene::TGLSceneViewer(central);
    GLSceneViewer1->setObjectName("GLSceneViewer1");
    GLSceneViewer1->setAccessibleName("3D view");
    GLSceneViewer1->SetScene(&fView.Scene());
    GLSceneViewer1->SetCamera(fView.GLCamera1());
    GLSceneViewer1->setMouseTracking(true); // moves with only a key held update the orbit speed
    GLSceneViewer1->installEventFilter(this);
    GLSceneViewer1->setFocusPolicy(Qt::StrongFocus); // the view's keys work once it has the focus
    row->addWidget(GLSceneViewer1, 1);
    row->addWidget(CreateOptionsColumn());
    setCentralWidget(central);
    CreateStatusBar();
    LayoutOptionsColumn();

    fTimer1 = new QTimer(this);
    fTimer1->setObjectName("Timer1");
    fTimer1->setInterval(20);
    connect(fTimer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    // The client area at its design size, then the stored placement.
    resize(S(880), S(724) + menuBar()->sizeHint().height());
    FSaveWindow = std::make_unique<TSaveWindow>(WindowPosFile(), this, FullScreen, this);

    CategoryPanelExport->SetCollapsed(true);
    CategoryPanelSettings->SetCollapsed(true);
    UpdateStatus();
    FPathToQuorvane.clear();

    ChooseSaveFile = [this](const QString& Folder, const QString& ProposedName) {
        QFileDialog dialog(this, {}, Folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(kSaveDialogFilter);
        dialog.setDefaultSuffix("bmp");
        // A name typed without an extension takes that of the chosen type.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& Filter) {
            dialog.setDefaultSuffix(Filter.contains("*.png") ? "png" : "bmp");
        });
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // an existing picture is replaced
        dialog.selectFile(ProposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().front();
    };
    ChooseExportFile = [this](const QString& Folder, const QString& ProposedName) {
        QFileDialog dialog(this, "Export 3D", Folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(kExportModelDialogFilter);
        dialog.setDefaultSuffix("glb");
        // A name typed without an extension takes that of the chosen type.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& Filter) {
            dialog.setDefaultSuffix(Filter.contains("*.stl") ? "stl" : Filter.contains("*.gltf") ? "gltf" : "glb");
        });
        dialog.selectFile(ProposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().front();
    };
    AskDesignProgramPath = AskPathWithInputBox(this);
    ConfirmDesignProgramPath = ConfirmWithMessageBox(this);
    TellDesignProgramProblem = TellWithMessageBox(this);
    StartProgram = StartDesignProgram;
    InstallTransferIdleHandler();

    timerPoll3DDevice = new QTimer(this);
    timerPoll3DDevice->setObjectName("timerPoll3DDevice");
    timerPoll3DDevice->setInterval(10);
    connect(timerPoll3DDevice, &QTimer::timeout, this, &TMainForm::timerPoll3DDeviceTimer);
    Use3DDevice(std::make_unique<T3DConnexionDevice>(NewSpnavSource()));
}

TMainForm::~TMainForm()
{
    fTimer1->stop();
    timerPoll3DDevice->stop();
    FSaveWindow.reset(); // writes the placement while the window still exists
    SetMessageHandler(fPreviousMessages);
}

int TMainForm::S(int DesignPixels) const { return qRound(DesignPixels * logicalDpiY() / 96.0); }

// --- construction ---------------------------------------------------------------

void TMainForm::CreateActions()
{
    auto make = [this](const char* name, const QString& caption, const QIcon& icon = {}) {
        auto* a = new QAction(icon, caption, this);
        a->setObjectName(name);
        a->setIconText(caption); // buttons that show text show the whole caption
        return a;
    };
    FileOpenAction = make("FileOpenAction", "Open...", MakeActionIcon(TActionIcon::Open));
    FileOpenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileCloseAction = make("FileCloseAction", "Close");
    FileCloseAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    FileSaveAsAction = make("FileSaveAsAction", "Save As...", MakeActionIcon(TActionIcon::SaveAs));
    FileExport3DAction = make("FileExport3DAction", "Export 3D...");
    FileExport3DAction->setStatusTip("Write the 3D model as glTF or STL for other programs");
    FileExitAction = make("FileExitAction", "Exit", MakeActionIcon(TActionIcon::Exit));
    HelpAboutAction = make("HelpAboutAction", "About", MakeActionIcon(TActionIcon::About));
    HelpCheckForUpdatesAction = make("HelpCheckForUpdatesAction", "Check for Update...");
    ToolsOpenInQuorvaneAction =
        make("ToolsOpenInQuorvaneAction", "Open In Quorvane...", MakeActionIcon(TActionIcon::OpenInQuorvane));
    ToolsClipboardAction = make("ToolsClipboardAction", "Clipboard");
    ViewRotateAction = make("ViewRotateAction", "Rotate", MakeActionIcon(TActionIcon::Rotate));
    ViewPanAction = make("ViewPanAction", "Pan", MakeActionIcon(TActionIcon::Pan));
    ViewZoomAction = make("ViewZoomAction", "Zoom", MakeActionIcon(TActionIcon::Zoom));
    ContinuousOrbitAction = make("ContinuousOrbitAction", "Continuous Orbit", MakeActionIcon(TActionIcon::Orbit));
    ViewResetAction = make("ViewResetAction", "Reset View", MakeActionIcon(TActionIcon::ResetView));
    ViewResetAction->setShortcut(QKeySequence(Qt::Key_Home));
    ViewResetAction->setToolTip("Reset View (Home)");
    ViewResetAction->setStatusTip("Show the whole block in the standard view again");
    ViewResetAction->setEnabled(false);

    // The view modes: one exclusive group that may also be all clear.
    fViewModes = new QActionGroup(this);
    fViewModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {ViewRotateAction, ViewPanAction, ViewZoomAction}) {
        a->setCheckable(true);
        a->setToolTip(a->text());   // short hint
        a->setStatusTip(a->text()); // long hint
        fViewModes->addAction(a);
    }
    ContinuousOrbitAction->setCheckable(true);
    connect(ContinuousOrbitAction, &QAction::triggered, this,
            [this](bool checked) { checked ? fTimer1->start() : fTimer1->stop(); });

    connect(FileOpenAction, &QAction::triggered, this, &TMainForm::FileOpenActionExecute);
    connect(FileCloseAction, &QAction::triggered, this, &TMainForm::FileClose);
    connect(FileSaveAsAction, &QAction::triggered, this, &TMainForm::FileSaveAsActionExecute);
    connect(FileExport3DAction, &QAction::triggered, this, &TMainForm::FileExport3DActionExecute);
    connect(FileExitAction, &QAction::triggered, this, &QWidget::close);
    connect(ToolsOpenInQuorvaneAction, &QAction::triggered, this, &TMainForm::ToolsOpenInQuorvaneActionExecute);
    connect(ToolsClipboardAction, &QAction::triggered, this, &TMainForm::ToolsClipboardActionExecute);
    connect(ViewResetAction, &QAction::triggered, this, &TMainForm::ResetView);
    connect(HelpAboutAction, &QAction::triggered, this, [this] { TAboutDlg::Execute(this); });
    connect(HelpCheckForUpdatesAction, &QAction::triggered, this,
            [this] { TCheckVersionDlg::Execute(this, false, false, MachineIdentifier()); });
    for (QAction* a : findChildren<QAction*>()) addAction(a); // short-cuts work without the menu open
}

void TMainForm::CreateMenu()
{
    QMenu* file = menuBar()->addMenu("File");
    file->addAction(FileOpenAction);
    fRecentMenu = file->addMenu("Recent");
    fRecentMenu->setObjectName("FileRecentMenu");
    FillRecentMenu();
    file->addActions({FileCloseAction, FileSaveAsAction, FileExport3DAction});
    file->addSeparator();
    file->addAction(FileExitAction);
    menuBar()->addMenu("View")->addAction(ViewResetAction);
    menuBar()->addMenu("Tools")->addAction(ToolsOpenInQuorvaneAction);
    QMenu* help = menuBar()->addMenu("Help");
    help->addAction(HelpCheckForUpdatesAction);
    help->addSeparator();
    help->addAction(HelpAboutAction);
}

void TMainForm::FillRecentMenu()
{
    fRecentMenu->clear();
    for (size_t i = 0; i < fRecentFiles.size(); ++i) {
        // "&1 block.mnf  (/data/blocks)": the number is the key that picks it.
        const std::filesystem::path path(fRecentFiles[i]);
        const QString number = i + 1 < 10 ? QString("&%1").arg(i + 1) : QString("1&0");
        QAction* a = fRecentMenu->addAction(QString("%1 %2  (%3)")
                                                .arg(number, QString::fromStdString(path.filename().string()),
                                                     QString::fromStdString(path.parent_path().string())));
        a->setObjectName(QString("RecentFile%1").arg(i + 1));
        a->setToolTip(QString::fromStdString(fRecentFiles[i]));
        connect(a, &QAction::triggered, this, [this, i] { OpenRecentFile(i); });
    }
    fRecentMenu->setEnabled(!fRecentFiles.empty());
}

void TMainForm::OpenRecentFile(size_t Index)
{
    if (Index >= fRecentFiles.size()) return;
    const std::string file = fRecentFiles[Index];
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        fRecentFiles.erase(fRecentFiles.begin() + std::ptrdiff_t(Index));
        FillRecentMenu();
        statusBar()->showMessage(
            QString("\"%1\" no longer exists and was taken off the recent files.").arg(QString::fromStdString(file)),
            15000);
        return;
    }
    OpenFile(file);
}

void TMainForm::CreateToolBar()
{
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setIconSize(QSize(S(16), S(16)));
    ToolBar1->setFixedHeight(S(22) + 4);
    ToolBar1->addActions({FileOpenAction, FileSaveAsAction});
    ToolBar1->addSeparator();
    ToolBar1->addActions({ToolsOpenInQuorvaneAction, HelpAboutAction});
    ToolBar1->addSeparator();
    ToolBar1->addActions({ViewPanAction, ViewRotateAction, ViewZoomAction, ContinuousOrbitAction, ViewResetAction});
    ToolBar1->addSeparator();
    ToolBar1->addAction(FileExitAction);
    // Icon-only buttons still carry the full caption for screen readers
    // (Qt's icon text would drop the "...").
    for (QAction* a : ToolBar1->actions())
        if (QWidget* w = ToolBar1->widgetForAction(a)) w->setAccessibleName(a->text());
}

QWidget* TMainForm::CreateOptionsColumn()
{
    PanelOptionsRight = new QWidget(this);
    PanelOptionsRight->setObjectName("PanelOptionsRight");
    PanelOptionsRight->setFixedWidth(S(131));
    auto* column = new QVBoxLayout(PanelOptionsRight);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The panels fill the column's height; in a window too short for them
    // they keep the height they need and the column scrolls.
    ScrollBoxOptions = new QScrollArea(PanelOptionsRight);
    ScrollBoxOptions->setObjectName("ScrollBoxOptions");
    ScrollBoxOptions->setFrameShape(QFrame::NoFrame);
    ScrollBoxOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxOptions->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBoxOptions->setWidgetResizable(true);
    auto* top = new QWidget;
    top->setObjectName("PanelRightTop");
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(S(4), S(4), S(4), S(4));
    CategoryPanelGroup1 = new QWidget(top);
    CategoryPanelGroup1->setObjectName("CategoryPanelGroup1");
    CategoryPanelGroup1->installEventFilter(this);
    topLayout->addWidget(CategoryPanelGroup1);
    ScrollBoxOptions->setWidget(top);
    // The scroll bar shows while its range is not empty: the column widens
    // by it, so that the captions keep their width.
    connect(ScrollBoxOptions->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { FitOptionsColumnWidth(); });
    column->addWidget(ScrollBoxOptions, 1);

    // "Groups": the strip with the filter options and the "All" row, then
    // one row per group in the scroll box.
    CategoryPanelGroups = new TCategoryPanel("Groups", 0, CategoryPanelGroup1);
    CategoryPanelGroups->setObjectName("CategoryPanelGroups");
    auto* groupsLayout = new QVBoxLayout(CategoryPanelGroups->Content());
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->setSpacing(0);
    // Positions and sizes of the controls: LayoutOptionsColumn.
    Panel7 = new QWidget(CategoryPanelGroups->Content());
    Panel7->setObjectName("Panel7");
    CheckBoxHideNotSelected = new QCheckBox("Hide not selected", Panel7);
    CheckBoxHideNotSelected->setObjectName("CheckBoxHideNotSelected");
    CheckBoxHideNotSelected->setChecked(true);
    CheckBoxMultiSelect = new QCheckBox("Multi Select", Panel7);
    CheckBoxMultiSelect->setObjectName("CheckBoxMultiSelect");
    CheckBoxAll = new QCheckBox(Panel7);
    CheckBoxAll->setObjectName("CheckBoxAll");
    CheckBoxAll->setAccessibleName("All");
    ImageAll = new QLabel(Panel7);
    ImageAll->setObjectName("ImageAll");
    LabelAll = new QLabel("All", Panel7);
    LabelAll->setObjectName("LabelAll");
    groupsLayout->addWidget(Panel7);
    ScrollBoxGroups = new QScrollArea(CategoryPanelGroups->Content());
    ScrollBoxGroups->setObjectName("ScrollBoxGroups");
    ScrollBoxGroups->setFrameShape(QFrame::NoFrame);
    ScrollBoxGroups->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fGroupsContent = new QWidget;
    ScrollBoxGroups->setWidget(fGroupsContent);
    groupsLayout->addWidget(ScrollBoxGroups, 1);
    connect(CheckBoxHideNotSelected, &QCheckBox::clicked, this, &TMainForm::CheckBoxHideNotSelectedClick);
    connect(CheckBoxAll, &QCheckBox::clicked, this, &TMainForm::CheckBoxAllClick);

    // "Settings": the ten display switches and "More...".
    CategoryPanelSettings = new TCategoryPanel("Settings", S(208), CategoryPanelGroup1);
    CategoryPanelSettings->setObjectName("CategoryPanelSettings");
    for (const TSettingsBox& b : kSettingsBoxes) {
        auto* box = new QCheckBox(b.Caption, CategoryPanelSettings->Content());
        box->setObjectName(b.Name);
        box->setAccessibleName(Caption(b.Caption));
        connect(box, &QCheckBox::clicked, this, &TMainForm::CheckBoxClick);
        fSettingsBoxes.push_back(box);
    }
    SpeedButtonExtra = new QToolButton(CategoryPanelSettings->Content());
    SpeedButtonExtra->setObjectName("SpeedButtonExtra");
    SpeedButtonExtra->setText("More...");
    SpeedButtonExtra->setAccessibleName("More...");
    connect(SpeedButtonExtra, &QToolButton::clicked, this, &TMainForm::SpeedButtonExtraClick);

    // "Export": buttons bound to the export commands.
    CategoryPanelExport = new TCategoryPanel("Export", S(86), CategoryPanelGroup1);
    CategoryPanelExport->setObjectName("CategoryPanelExport");
    for (QAction* a : {FileSaveAsAction, ToolsClipboardAction, ToolsOpenInQuorvaneAction}) {
        auto* b = new QToolButton(CategoryPanelExport->Content());
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAccessibleName(a->text());
        fExportButtons.push_back(b);
    }
    for (TCategoryPanel* p : {CategoryPanelGroups, CategoryPanelSettings, CategoryPanelExport})
        p->OnToggle = [this] { FitGroupsPanel(); };

    PanelRightBottom = new QWidget(PanelOptionsRight);
    PanelRightBottom->setObjectName("PanelRightBottom");
    Button3 = new QToolButton(PanelRightBottom);
    Button3->setObjectName("Button3");
    Button3->setDefaultAction(FileExitAction);
    Button3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Button3->setAccessibleName("Exit");
    Button3->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(PanelRightBottom);
    return PanelOptionsRight;
}

// The design sizes (96 dpi) are the least each control gets: a check box or
// button is as wide and as tall as its caption needs in the window's font,
// rows move apart when the font is taller, and the column widens to its
// widest control.
void TMainForm::LayoutOptionsColumn()
{
    std::vector<QCheckBox*> boxes = fSettingsBoxes;
    boxes.push_back(CheckBoxHideNotSelected);
    boxes.push_back(CheckBoxMultiSelect);
    std::vector<QToolButton*> buttons = fExportButtons;
    buttons.push_back(SpeedButtonExtra);
    int boxWidth = 0, buttonWidth = S(105), rowHeight = 0, buttonHeight = S(22);
    for (QCheckBox* b : boxes) {
        boxWidth = std::max(boxWidth, b->sizeHint().width());
        rowHeight = std::max(rowHeight, b->sizeHint().height());
    }
    for (QToolButton* b : buttons) {
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    }
    const int exitWidth = std::max(S(105), Button3->sizeHint().width());
    buttonHeight = std::max(buttonHeight, Button3->sizeHint().height());
    // Rows 16 apart as in the design, further in a taller font; each box
    // as tall as its row, so that none covers the next.
    const int step = std::max(S(16), rowHeight);
    // The "All" row (and each group row after it) as tall as its label's
    // text in the font.
    const int allHeight = std::max({S(17), CheckBoxAll->sizeHint().height(), LabelAll->sizeHint().height()});

    // Column: a 4-pixel border around the panels, controls 8 in from the
    // panel's left edge, buttons as far from its right edge.
    const int column = std::max({S(131), S(8) + S(8) + boxWidth, S(8) + S(16) + buttonWidth, S(26) + exitWidth});
    const int panel = column - S(8);
    fColumnWidth = column;
    FitOptionsColumnWidth();

    // "Groups": the two options, then the "All" row with its swatch.
    int y = S(2);
    for (QCheckBox* b : {CheckBoxHideNotSelected, CheckBoxMultiSelect}) {
        b->setGeometry(S(4), y, std::max(panel - S(4), b->sizeHint().width()), step);
        y += step;
    }
    y += std::max(S(4), step - S(16) + S(4));
    CheckBoxAll->setGeometry(S(4), y, std::max(S(17), CheckBoxAll->sizeHint().width()), allHeight);
    ImageAll->setGeometry(S(24), y + (allHeight - S(11)) / 2, S(20), S(11));
    LabelAll->setGeometry(S(56), y, std::max(S(60), panel - S(56)), allHeight);
    Panel7->setFixedHeight(y + allHeight + S(2));

    // "Settings": ten boxes and "More...".
    y = S(8);
    for (QCheckBox* b : fSettingsBoxes) {
        b->setGeometry(S(8), y, std::max(panel - S(8), b->sizeHint().width()), step);
        y += step;
    }
    y += S(12);
    SpeedButtonExtra->setGeometry(S(8), y, buttonWidth, buttonHeight);
    CategoryPanelSettings->SetContentHeight(y + buttonHeight + S(6));

    // "Export": three buttons.
    y = S(8);
    for (QToolButton* b : fExportButtons) {
        b->setGeometry(S(8), y, buttonWidth, buttonHeight);
        y += buttonHeight + S(2);
    }
    CategoryPanelExport->SetContentHeight(y - S(2) + S(8));

    // Exit, kept at the right edge.
    PanelRightBottom->setFixedHeight(buttonHeight + S(11));
    Button3->setGeometry(column - S(14) - exitWidth, S(6), exitWidth, buttonHeight);
    LayoutGroupRows();
    FitGroupsPanel();
}

void TMainForm::FitOptionsColumnWidth()
{
    const QScrollBar* bar = ScrollBoxOptions->verticalScrollBar();
    const bool scrolls = bar->maximum() > bar->minimum();
    PanelOptionsRight->setFixedWidth(fColumnWidth + (scrolls ? bar->sizeHint().width() : 0));
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    // The panels sit side by side in a strip of their own, which the status
    // bar never hides (it hides its ordinary widgets while a temporary
    // message shows); the message shows in panel 0 instead.
    fStatusStrip = new QWidget(bar);
    fStatusStrip->setObjectName("StatusPanels");
    fStatusStrip->installEventFilter(this);
    bar->addPermanentWidget(fStatusStrip, 1);
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(fStatusStrip);
        l->setObjectName(QString("StatusPanel%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setIndent(0);
        l->setMargin(S(2));
        if (i == 4) l->setAlignment(Qt::AlignCenter);
        fStatusPanels[size_t(i)] = l;
    }
    connect(bar, &QStatusBar::messageChanged, this, [this] { ShowStatusTexts(); });
    LayoutStatusPanels();
}

// --- start and end --------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The first activation: on a desktop without a window manager (a test
    // server) a window is never activated, so the first show counts too.
    if (fFirstActivate) QTimer::singleShot(0, this, [this] { FirstActivate(); });
}

bool TMainForm::event(QEvent* e)
{
    // The window has a font of its own (the system's at the start), which
    // an application font change passes by; when the desktop's font changes
    // while the program runs, Qt makes it the application's font, and the
    // window takes its family and size (its FontChange lays out the rest).
    if (e->type() == QEvent::ApplicationFontChange) SetFontFamilyAndSize(this, QApplication::font());
    return QMainWindow::event(e);
}

void TMainForm::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FirstActivate();
    // Another font (the desktop's, or set on the window): every caption and
    // panel takes the width its text needs in it.
    if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) && fStatusStrip) {
        LayoutOptionsColumn();
        LayoutStatusPanels();
    }
}

void TMainForm::FirstActivate()
{
    if (!fFirstActivate) return;
    fFirstActivate = false; // a load message box must not start a second activation
    // The focus starts in the 3D view: a key pressed before any click goes
    // to the view, never to a button (Exit would end the program).
    GLSceneViewer1->setFocus();
    fOpenDialogDir = QCoreApplication::applicationDirPath();
    LoadSettings();
    if (!fArguments.empty()) OpenFile(fArguments.front());
    // The automatic version check once the window has painted: a server
    // that does not answer takes its time-out, and meanwhile the window
    // repaints and works (the check lets its events run).
    QTimer::singleShot(0, this, [this] { AutomaticUpdateCheck(); });
}

void TMainForm::AutomaticUpdateCheck()
{
    // No second check from the menu while this one waits on the server
    // (the window's events run meanwhile).
    HelpCheckForUpdatesAction->setEnabled(false);
    // A window closed meanwhile shows no dialog.
    if (TCheckVersionDlg::UpgradeAvailable() && isVisible())
        TCheckVersionDlg::Execute(this, true, false, MachineIdentifier());
    HelpCheckForUpdatesAction->setEnabled(true);
}

void TMainForm::LoadSettings()
{
    TMainSettings s;
    s.PathToMain = FPathToQuorvane;
    s.InitialDir = fOpenDialogDir.toStdString();
    s.RecentFiles = fRecentFiles;
    if (LoadMainSettings(MainSettingsFile(), s)) {
        FPathToQuorvane = s.PathToMain;
        fOpenDialogDir = QString::fromStdString(s.InitialDir);
        fSaveDialogDir = fOpenDialogDir;
        fRecentFiles = s.RecentFiles;
        FillRecentMenu();
    }
    fIsoSettings.LoadFromIni();
    GLSceneViewer1->SetBackgroundColor(fIsoSettings.fData.BackgroundColor);
    SettingsToCheckBoxes();
}

void TMainForm::SaveSettings()
{
    const std::string file = MainSettingsFile();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // This viewer, kept as the design program by an older version, is
    // never written back.
    SaveMainSettings(file, {IsThisViewer(FPathToQuorvane) ? std::string() : FPathToQuorvane,
                            fOpenDialogDir.toStdString(), fRecentFiles});
    fIsoSettings.SaveToIni();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    try {
        SaveSettings();
    } catch (const std::exception& ex) {
        qv::ShowMessage(TMessageKind::Error, ex.what());
    }
    fTimer1->stop();
    timerPoll3DDevice->stop();
    fDevice.reset();
    e->accept();
}

// --- files ----------------------------------------------------------------------

bool TMainForm::OpenFile(const std::string& FileName)
{
    const TDesignFileType* type = DesignFileTypeOf(FileName);
    if (!type) {
        statusBar()->showMessage(QString::fromStdString(NotADesignFileText(FileName)), 15000);
        return false;
    }
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(FileName, ec);
    bool loaded = false;
    if (exists) {
        // Loaded into a fresh document: a file that fails leaves the open
        // one, its scene and its status exactly as they were.
        auto doc = std::make_unique<TManifold>();
        if (LoadDesignFile(*doc, FileName, *type)) {
            FManifold = std::move(doc);
            LoadedFileSteps(FileName);
            loaded = true;
        }
    }
    if (!loaded)
        statusBar()->showMessage(QString("\"%1\" could not be opened: it is missing, unreadable or not a design file.")
                                     .arg(QString::fromStdString(FileName)),
                                 15000);
    return loaded;
}

void TMainForm::LoadedFileSteps(const std::string& FileName)
{
    fOpenDialogDir = FolderOf(FileName);
    fSaveDialogDir = fOpenDialogDir;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(FileName, ec);
    if (!ec) {
        AddRecentFile(fRecentFiles, absolute.lexically_normal().string());
        FillRecentMenu();
    }
    FLoaded = true;
    statusBar()->clearMessage();
    ViewSizeToView();
    fView.DocumentLoaded(*FManifold); // empties the group filter, rebuilds, resets the view
    SyncOrbitTimer();
    FillGroupRows();
    GLSceneViewer1->update();
    UpdateStatus();
}

void TMainForm::FileOpenActionExecute()
{
    QFileDialog dialog(this, QString::fromStdString("Open " + ProgramName + " file"), fOpenDialogDir);
    dialog.setNameFilter(kOpenDialogFilter);
    dialog.setDefaultSuffix("mnf");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenFile(dialog.selectedFiles().front().toStdString());
}

void TMainForm::FileClose()
{
    fView.DocumentClosed();
    FManifold->Clear();
    FLoaded = false;
    GLSceneViewer1->update();
    UpdateStatus();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    const QMimeData* m = e->mimeData();
    if (m && m->hasUrls() && !m->urls().isEmpty() && m->urls().front().isLocalFile()) e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e)
{
    const QMimeData* m = e->mimeData();
    if (!m || !m->hasUrls() || m->urls().isEmpty() || !m->urls().front().isLocalFile()) return;
    e->acceptProposedAction();
    OpenFile(m->urls().front().toLocalFile().toStdString());
}

// --- scene and status -----------------------------------------------------------

void TMainForm::RebuildScene()
{
    fView.RebuildScene(); // ends with the view flags
    SyncOrbitTimer();
    GLSceneViewer1->update();
}

void TMainForm::ApplyViewFlags()
{
    fView.ApplyViewFlags();
    SyncOrbitTimer();
    GLSceneViewer1->update();
}

void TMainForm::ViewSizeToView()
{
    // A window not shown yet has no laid-out view: the view's first size stays.
    if (GLSceneViewer1->isVisible()) fView.SetViewSize(GLSceneViewer1->width(), GLSceneViewer1->height());
}

void TMainForm::ResetView()
{
    ViewSizeToView();
    fView.ResetView();
    GLSceneViewer1->update();
}

// The orbit runs exactly while the settings ask for it (the check mark of
// Continuous Orbit is left alone).
void TMainForm::SyncOrbitTimer()
{
    if (fView.ContinuousOrbit()) fTimer1->start();
    else fTimer1->stop();
}

QString TMainForm::StatusText(int Panel) const { return fStatusTexts.at(size_t(Panel)); }

void TMainForm::UpdateStatus()
{
    CategoryPanelGroup1->setVisible(FLoaded);
    fStatusTexts = {};
    if (FLoaded) {
        const auto texts = StatusPanelTexts(*FManifold);
        for (size_t i = 0; i < 7; ++i) fStatusTexts[i] = QString::fromStdString(texts[i]);
    }
    LayoutStatusPanels(); // the widths follow the texts
    const TDesignFileType* type = DesignFileTypeOf(FManifold->FileName());
    ToolsOpenInQuorvaneAction->setEnabled(FLoaded && type && !type->ViewerFile);
    for (QAction* a : {FileCloseAction, FileSaveAsAction, FileExport3DAction, ToolsClipboardAction})
        a->setEnabled(FLoaded);
    ViewResetAction->setEnabled(FLoaded);
}

// Each panel as wide as its text needs (at least its design width), panel 0
// taking the rest; in a window too narrow for all of them every panel gives
// up a share and its text is shortened. The bar is as tall as the font.
void TMainForm::LayoutStatusPanels()
{
    const QFontMetrics fm(fStatusStrip->font());
    QLabel* first = fStatusPanels[0];
    const int frame = 2 * (first->frameWidth() + first->margin());
    statusBar()->setFixedHeight(std::max(S(19), fm.height() + frame) + 2 + 3);
    std::array<int, 7> wanted{};
    for (size_t i = 0; i < 7; ++i)
        wanted[i] = i == 0 ? S(kStatusWidths[0])
                           : std::max(S(kStatusWidths[i]), fm.horizontalAdvance(fStatusTexts[i]) + frame + S(2));
    const int gap = S(2);
    const std::array<int, 7> widths = FitStatusPanels(wanted, fStatusStrip->width() - 6 * gap);
    int x = 0;
    for (size_t i = 0; i < 7; ++i) {
        fStatusPanels[i]->setGeometry(x, 0, widths[i], fStatusStrip->height());
        x += widths[i] + gap;
    }
    ShowStatusTexts();
}

void TMainForm::ShowStatusTexts()
{
    const QFontMetrics fm(fStatusStrip->font());
    const QString message = statusBar()->currentMessage();
    for (size_t i = 0; i < 7; ++i) {
        QLabel* l = fStatusPanels[i];
        const int room = l->contentsRect().width() - 2 * l->margin();
        QString whole = fStatusTexts[i], shown = whole;
        if (i == 0 && !message.isEmpty()) {
            whole = shown = message;
        } else if (i == 0 && FLoaded) {
            // The path loses its leading folders first.
            shown = QString::fromStdString(ShortenPath(whole.toStdString(), room, [&fm](const std::string& t) {
                return fm.horizontalAdvance(QString::fromStdString(t));
            }));
        }
        shown = fm.elidedText(shown, Qt::ElideRight, std::max(room, 0));
        l->setText(shown);
        l->setToolTip(i == 0 || shown != whole ? whole : QString());
        l->setAccessibleName(whole);
    }
}

void TMainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FitGroupsPanel();
}

void TMainForm::FitGroupsPanel()
{
    const int w = CategoryPanelGroup1->width(), h = CategoryPanelGroup1->height();
    const int sh = CategoryPanelSettings->PanelHeight(), eh = CategoryPanelExport->PanelHeight();
    // "Groups" takes what the other two leave, but at least room for its
    // options and the smallest scroll box of group rows while it is expanded.
    int groupsLeast = CategoryPanelGroups->HeaderHeight();
    if (!CategoryPanelGroups->Collapsed())
        groupsLeast += CategoryPanelGroups->Content()->layout()->minimumSize().height();
    CategoryPanelGroup1->setMinimumHeight(groupsLeast + sh + eh);
    const int gh = std::max(groupsLeast, h - sh - eh);
    CategoryPanelGroups->setGeometry(0, 0, w, gh);
    CategoryPanelSettings->setGeometry(0, gh, w, sh);
    CategoryPanelExport->setGeometry(0, gh + sh, w, eh);
}

// --- "Settings" and "Groups" ----------------------------------------------------

void TMainForm::CheckBoxClick()
{
    const TIsometricDrawingFlags old = fIsoSettings.fData.IsoFlags;
    SettingsFromControls(fIsoSettings, this);
    UpdateStatus();
    if (FlagsNeedRebuild(old, fIsoSettings.fData.IsoFlags)) RebuildScene();
    else ApplyViewFlags();
    ApplyGroupFilter(true);
}

void TMainForm::SettingsModified(const TIsometricDrawingSettingsData& Before)
{
    if (NeedsRebuild(Before, fIsoSettings.fData)) RebuildScene();
    else ApplyViewFlags();
    GLSceneViewer1->SetBackgroundColor(fIsoSettings.fData.BackgroundColor);
    SettingsToCheckBoxes();
    UpdateStatus();
    ApplyGroupFilter(true);
}

void TMainForm::SettingsToCheckBoxes()
{
    // Setting the boxes must run no click handler.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    quiet.push_back(std::make_unique<QSignalBlocker>(CheckBoxHideNotSelected));
    quiet.push_back(std::make_unique<QSignalBlocker>(CheckBoxMultiSelect));
    for (QCheckBox* b : fSettingsBoxes) quiet.push_back(std::make_unique<QSignalBlocker>(b));
    SettingsToControls(fIsoSettings, this);
}

void TMainForm::FillGroupRows()
{
    for (const auto& r : fGroupRows) {
        delete r.CheckBox;
        delete r.Image;
        delete r.Label;
    }
    fGroupRows.clear();
    ImageAll->setPixmap(QPixmap::fromImage(CreateColorSwatch(0x00FFFFFF, ImageAll->width(), ImageAll->height())));
    fView.GroupRows = FillGroupPanel(*FManifold);
    for (const TGroupRow& row : fView.GroupRows) {
        const QString code = QString::fromStdString(row.Code);
        TGroupRowWidgets w{new QCheckBox(fGroupsContent), new QLabel(fGroupsContent), new QLabel(code, fGroupsContent)};
        w.CheckBox->setAccessibleName(code);
        w.CheckBox->setChecked(true);
        w.CheckBox->setProperty("Tag", row.Tag);
        connect(w.CheckBox, &QCheckBox::clicked, this, [this, box = w.CheckBox] { CheckBoxGroupClick(box); });
        w.Image->setPixmap(QPixmap::fromImage(CreateColorSwatch(row.Color, ImageAll->width(), ImageAll->height())));
        for (QWidget* x :
             {static_cast<QWidget*>(w.CheckBox), static_cast<QWidget*>(w.Image), static_cast<QWidget*>(w.Label)})
            x->show();
        fGroupRows.push_back(w);
    }
    LayoutGroupRows();
    const QSignalBlocker quiet(CheckBoxAll);
    CheckBoxAll->setChecked(true);
}

// Each row as the "All" row: its check box, swatch and code at the heights
// the window's font gives them.
void TMainForm::LayoutGroupRows()
{
    PlaceGroupRows(fView.GroupRows, {CheckBoxAll->height(), LabelAll->height()});
    int bottom = 0;
    for (size_t i = 0; i < fGroupRows.size() && i < fView.GroupRows.size(); ++i) {
        const TGroupRow& row = fView.GroupRows[i];
        const TGroupRowWidgets& w = fGroupRows[i];
        w.CheckBox->setGeometry(CheckBoxAll->x(), row.CheckBoxTop, CheckBoxAll->width(), CheckBoxAll->height());
        w.Image->setGeometry(ImageAll->geometry().translated(0, row.ImageTop - ImageAll->y()));
        // The code beside its own check box.
        w.Label->setGeometry(LabelAll->x(), row.CheckBoxTop, LabelAll->width(), LabelAll->height());
        bottom = row.CheckBoxTop + CheckBoxAll->height();
    }
    fGroupsContent->resize(ScrollBoxGroups->viewport()->width(), bottom + S(4));
}

// Widgets from the row data, without running any click handler.
void TMainForm::SyncGroupRows()
{
    for (size_t i = 0; i < fGroupRows.size() && i < fView.GroupRows.size(); ++i) {
        const QSignalBlocker quiet(fGroupRows[i].CheckBox);
        fGroupRows[i].CheckBox->setChecked(fView.GroupRows[i].Checked);
    }
    const QSignalBlocker quiet(CheckBoxAll);
    CheckBoxAll->setChecked(fView.AllChecked);
}

void TMainForm::CheckBoxAllClick()
{
    fView.CheckBoxAllClick(CheckBoxAll->isChecked());
    SyncGroupRows();
    GLSceneViewer1->update();
}

void TMainForm::CheckBoxGroupClick(QObject* Sender)
{
    auto* box = qobject_cast<QCheckBox*>(Sender);
    if (!box) return; // a click on a row's label does nothing
    for (size_t i = 0; i < fGroupRows.size(); ++i) {
        if (fGroupRows[i].CheckBox != box) continue;
        fView.GroupRows[i].Checked = box->isChecked();
        fView.MultiSelect = CheckBoxMultiSelect->isChecked();
        fView.HideNotSelected = CheckBoxHideNotSelected->isChecked();
        fView.AllChecked = CheckBoxAll->isChecked();
        GroupCheckBoxClicked(fView.GroupRows, int(i), fView.fVisibleGroupNames, fView.MultiSelect, fView.AllChecked);
        SyncGroupRows();
        ApplyGroupFilter(true);
        return;
    }
}

void TMainForm::CheckBoxHideNotSelectedClick() { ApplyGroupFilter(true); }

void TMainForm::ApplyGroupFilter(bool WithSelection)
{
    if (!FLoaded || !isVisible()) return;
    fView.HideNotSelected = CheckBoxHideNotSelected->isChecked();
    fView.ApplyGroupFilter(WithSelection);
    GLSceneViewer1->update();
}

// --- export and the settings dialog ---------------------------------------------

void TMainForm::FileSaveAsActionExecute()
{
    if (!FLoaded) return;
    const QString name = ChooseSaveFile(fSaveDialogDir, ProposedSaveName(QString::fromStdString(FManifold->FFileName)));
    if (name.isEmpty()) return;
    RenderViewToFile(*GLSceneViewer1, name, logicalDpiX());
}

void TMainForm::FileExport3DActionExecute()
{
    if (!FLoaded) return;
    const QString name =
        ChooseExportFile(fSaveDialogDir, ProposedSaveName(QString::fromStdString(FManifold->FFileName), ".glb"));
    if (name.isEmpty()) return;
    ExportModelToFile(fView, *FManifold, name);
}

void TMainForm::ToolsClipboardActionExecute()
{
    if (!FLoaded) return;
    CopyViewToClipboard(*GLSceneViewer1, logicalDpiX());
}

void TMainForm::ToolsOpenInQuorvaneActionExecute()
{
    if (!FLoaded) return;
    OpenInDesignProgram(
        FPathToQuorvane, FManifold->FFileName, RegisteredDesignProgram(),
        {AskDesignProgramPath, ConfirmDesignProgramPath, TellDesignProgramProblem, StartProgram, MainSettingsFile()});
}

void TMainForm::SpeedButtonExtraClick()
{
    const TIsometricDrawingSettingsData before = fIsoSettings.fData;
    if (!TIsometricDrawingSettingsDlg::Execute(fIsoSettings, this)) return;
    SettingsModified(before);
}

// --- navigation -----------------------------------------------------------------

TViewMode TMainForm::CheckedViewMode() const
{
    if (ViewZoomAction->isChecked()) return TViewMode::Zoom;
    if (ViewRotateAction->isChecked()) return TViewMode::Rotate;
    if (ViewPanAction->isChecked()) return TViewMode::Pan;
    return TViewMode::None;
}

void TMainForm::Timer1Timer()
{
    fNavigator.OrbitTick();
    GLSceneViewer1->update();
}

void TMainForm::Use3DDevice(std::unique_ptr<T3DConnexionDevice> Device)
{
    timerPoll3DDevice->stop();
    fDevice = std::move(Device);
    if (!fDevice) return;
    // The device reports on every poll, zeros at rest: repaint only after a
    // poll that moved something.
    fDevice->FOnRotation = [this](double X, double Y, double Z, double Angle) {
        fNavigator.DeviceRotation(X, Y, Z, Angle);
        fDeviceMoved |= Angle != 0;
    };
    fDevice->FOnTranslation = [this](double X, double Y, double Z, double Length) {
        fNavigator.DeviceTranslation(X, Y, Z, Length);
        fDeviceMoved |= Length != 0;
    };
    fDevice->FOnKeyChange = [this](int KeyIndex, bool Pressed) {
        fNavigator.DeviceKey(KeyIndex, Pressed);
        fDeviceMoved = true;
    };
    // Said once, in the status bar: a message box would interrupt whatever
    // the user is doing, and the mouse keeps working.
    fDevice->FOnConnectionLost = [this] {
        statusBar()->showMessage("The 3D mouse service (spacenavd) closed the connection; the 3D mouse is off "
                                 "until the viewer is started again.",
                                 15000);
    };
    if (fDevice->FLoaded) timerPoll3DDevice->start();
}

void TMainForm::timerPoll3DDeviceTimer()
{
    if (!fDevice || !fDevice->FLoaded) {
        timerPoll3DDevice->stop();
        return;
    }
    fDeviceMoved = false;
    fDevice->Poll();
    if (!fDevice->FLoaded) timerPoll3DDevice->stop();
    if (fDeviceMoved) GLSceneViewer1->update();
}

void TMainForm::wheelEvent(QWheelEvent* e)
{
    fNavigator.MouseWheel(e->angleDelta().y());
    GLSceneViewer1->update();
    e->accept();
}

void TMainForm::HoverAt(int X, int Y)
{
    if (!FLoaded) return EndHover();
    const TPickResult pick = PickAt(fView, GLSceneViewer1->width(), GLSceneViewer1->height(), X, Y);
    const int hole = pick.Kind == TPickResult::EKind::Hole ? pick.HoleNumber : 0;
    if (hole != fHighlight.Hole()) {
        if (hole) fHighlight.Show(fIsoSettings, fView.GLDummyCube1(), hole);
        else fHighlight.Clear();
    }
    const QString text = QString::fromStdString(PickText(pick));
    if (text.isEmpty()) return EndHover();
    if (text != fHoverText) {
        fHoverText = text;
        statusBar()->showMessage(text);
        QToolTip::showText(GLSceneViewer1->mapToGlobal(QPoint(X, Y)), text, GLSceneViewer1);
    }
}

void TMainForm::EndHover()
{
    fHighlight.Clear();
    if (fHoverText.isEmpty()) return;
    if (statusBar()->currentMessage() == fHoverText) statusBar()->clearMessage();
    QToolTip::hideText();
    fHoverText.clear();
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == CategoryPanelGroup1 && Event->type() == QEvent::Resize) {
        FitGroupsPanel();
    } else if (Watched == fStatusStrip && Event->type() == QEvent::Resize) {
        LayoutStatusPanels();
    } else if (Watched == GLSceneViewer1) {
        switch (Event->type()) {
        case QEvent::Resize:
            // A view nobody has moved since it was framed is framed again for
            // its new size, so the whole block stays in view; a view the
            // user has turned, moved or zoomed keeps their camera.
            if (FLoaded && fView.AtResetView()) ResetView();
            break;
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(Event);
            fNavigator.MouseDown(int(m->position().x()), int(m->position().y()));
            return true;
        }
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(Event);
            TShiftState s;
            s.Shift = m->modifiers() & Qt::ShiftModifier;
            s.Ctrl = m->modifiers() & Qt::ControlModifier;
            s.Alt = m->modifiers() & Qt::AltModifier;
            s.Left = m->buttons() & Qt::LeftButton;
            s.Right = m->buttons() & Qt::RightButton;
            s.Middle = m->buttons() & Qt::MiddleButton;
            fNavigator.MouseMove(int(m->position().x()), int(m->position().y()), s, CheckedViewMode());
            if (!s.Left && !s.Right && !s.Middle) HoverAt(int(m->position().x()), int(m->position().y()));
            else EndHover();
            GLSceneViewer1->update();
            return true;
        }
        case QEvent::Leave:
            EndHover();
            GLSceneViewer1->update();
            break;
        case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent*>(Event)); return true;
        default: break;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

} // namespace qv
