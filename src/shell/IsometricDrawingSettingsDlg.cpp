/*
 * Builds the isometric view settings dialog in code and ties it to a settings record through the
 * controls' object names, which SettingsToControls and SettingsFromControls match. The constructor
 * builds the switches, misc, visibility and colour groups and the buttons, and the first showEvent
 * copies the settings into the controls. Reset reloads the controls with defaults, and the colour
 * edits and swatches open a chooser through the ChooseColor hook. The event filter limits the keys
 * the number edits take and steps the integer edits. The record is written only in accept, so
 * Cancel leaves it untouched.
 */
#include "shell/IsometricDrawingSettingsDlg.h"

#include "shell/IsometricDrawingControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The switches in flag order: control name and caption.
struct TSwitch {
    const char* Name;
    const char* Caption;
};
// Upper-cased, these names equal FlagCheckBoxes in IsometricDrawingControls, and that name alone
// decides which flag a box holds. The order here is only the order on screen.
constexpr TSwitch Switches[] = {
    {"CheckBoxFaceNumbers", "Face Numbers"},
    {"CheckBoxHoleNumbers", "Hole Numbers"},
    {"CheckBoxShowManifold", "Show Manifold"},
    {"CheckBoxPerspective", "Perspective"},
    {"CheckBoxAxis", "Show Axis"},
    {"CheckBoxContinuousOrbit", "Continuous Orbit"},
    {"CheckBoxUseColors", "Use Colors"},
    {"CheckBoxShowThread", "ShowThread"},
    {"CheckBoxTransparent", "Transparent"},
    {"CheckBoxContours", "Contours"},
    {"CheckBoxFilledCylinders", "Filled Cylinders"},
    {"CheckBoxShowPorts", "Show Ports"},
    {"CheckBoxHoleTexts", "Hole Texts"},
    {"CheckBoxPlugs", "Plugs"},
    {"CheckBoxItemNumbers", "Item Numbers"},
    {"CheckBoxDummyHoles", "Dummy Holes"},
    {"CheckBoxRotationCenter", "Rotation Center"},
};

// Edits that take opacities (0..1); the darkening factor also takes "-".
constexpr const char* OpacityEdits[] = {"EditGroupAlpha", "EditTransparencyHoles",
                                        "EditTransparencyThreadTransparentHole", "EditTransparencyThread"};
// The darkening factor runs from -1 to 2, so its edit is the only key-filtered edit that accepts a
// minus.
constexpr const char* FactorEdit = "EditGroupFactor";
// The integer edits get no key filtering; instead, Up and Down step them.
constexpr const char* IntegerEdits[] = {"EditTextHeightFactor", "EditErrorIndicatorFactor"};
// Colour edit and its swatch.
struct TColorControls {
    const char* Edit;
    const char* Image;
};
// Listed in the order the colour rows are built. ColorClick and the mouse filter use these pairs
// to find an edit's swatch and a swatch's edit.
constexpr TColorControls ColorControls[] = {{"EditBackgroundColor", "ImageBackgroundColor"},
                                            {"EditSelectColor", "ImageSelectColor"},
                                            {"EditThreadColor", "ImageThreadColor"}};

// The object name is how the settings copy and the event filter find a control, so a control with
// a changed name is no longer loaded, saved or filtered.
template <class W> W* Named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}

QLabel* NewLabel(const char* name, const QString& text) { return Named(new QLabel(text), name); }

QLineEdit* NewEdit(const char* name)
{
    auto* edit = Named(new QLineEdit, name);
    edit->setFixedWidth(64);
    return edit;
}

// Base is taken from the application palette, not from the edit's current one, so enabling the
// edit again always restores the same colour.
void SetEditEnabled(QLineEdit* edit, bool enabled)
{
    edit->setEnabled(enabled);
    // The button-face colour marks a disabled edit, the window colour an
    // enabled one.
    QPalette palette = edit->palette();
    const QPalette& app = QApplication::palette();
    palette.setColor(QPalette::Base, enabled ? app.color(QPalette::Base) : app.color(QPalette::Button));
    edit->setPalette(palette);
}

// The comparison is exact and case-sensitive, against the dialog's own spelling of the names.
bool IsOneOf(const QString& name, const auto& names)
{
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

} // namespace

TIsometricDrawingSettingsDlg::TIsometricDrawingSettingsDlg(TIsometricDrawingSettings& settings, QWidget* parent)
    : QDialog(parent), fSettings(settings)
{
    setObjectName("IsometricDrawingSettingsDlg");
    setWindowTitle("Isometric View Settings");
    // The dialogs of the program use the system's icon font.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont dialogFont = font();
    dialogFont.setFamily(system.family());
    // A font sized in pixels reports a point size of -1; the dialog keeps its own size in that
    // case.
    if (system.pointSizeF() > 0) dialogFont.setPointSizeF(system.pointSizeF());
    setFont(dialogFont);

    // These are hooks rather than direct calls. ResetClick and ColorClick do nothing while the
    // matching hook is empty, and another hook can stand in for the message box or the colour
    // dialog.
    AskYesNo = [this](const QString& question) {
        return QMessageBox::question(this, "Confirm", question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        // QColorDialog returns an invalid colour on Cancel, which becomes an empty result here.
        if (!c.isValid()) return std::nullopt;
        return c;
    };

    // Switches: the seventeen flags in their order.
    auto* switches = Named(new QGroupBox("Switches"), "GroupBoxSwitches");
    auto* switchesLayout = new QVBoxLayout(switches);
    for (const TSwitch& s : Switches) {
        // Each box is named from the table, which is all the settings copy needs to find the box's
        // flag.
        auto* box = Named(new QCheckBox(s.Caption), s.Name);
        switchesLayout->addWidget(box);
    }
    switchesLayout->addStretch();
    // Stored only; nothing draws by it.
    switches->findChild<QCheckBox*>("CheckBoxUseColors")->setEnabled(false);

    // Misc: the two factors with up-down buttons.
    auto* misc = Named(new QGroupBox("Misc"), "GroupBoxMisc");
    auto* miscLayout = new QGridLayout(misc);
    const struct {
        const char* Label;
        const char* Text;
        const char* Edit;
        const char* UpDown;
    } factors[] = {{"LabelTextHeightFactor", "Text height factor:", "EditTextHeightFactor", "UpDownTextHeightFactor"},
                   {"LabelErrorIndicatorFactor", "Error indicator factor:", "EditErrorIndicatorFactor",
                    "UpDownErrorIndicatorFactor"}};
    // Each integer edit gets a pair of small arrow buttons. Their names "Up" and "Down" match no
    // settings control, so the settings copy skips them.
    for (int row = 0; row < 2; ++row) {
        auto* label = NewLabel(factors[row].Label, factors[row].Text);
        auto* edit = NewEdit(factors[row].Edit);
        label->setBuddy(edit);
        auto* upDown = Named(new QWidget, factors[row].UpDown);
        auto* upDownLayout = new QVBoxLayout(upDown);
        upDownLayout->setContentsMargins(0, 0, 0, 0);
        upDownLayout->setSpacing(0);
        const struct {
            const char* Name;
            Qt::ArrowType Arrow;
            int Delta;
        } buttons[] = {{"Up", Qt::UpArrow, 1}, {"Down", Qt::DownArrow, -1}};
        for (const auto& b : buttons) {
            auto* button = Named(new QToolButton, b.Name);
            button->setArrowType(b.Arrow);
            // Auto-repeat keeps stepping while a button is held, and NoFocus keeps the keyboard
            // focus in the edit.
            button->setAutoRepeat(true);
            button->setFixedSize(16, 11);
            button->setFocusPolicy(Qt::NoFocus);
            button->setAccessibleName(QString(b.Name) + " " + factors[row].Text);
            // Each button captures its own edit and step, so both rows share StepFactor.
            connect(button, &QToolButton::clicked, this, [this, edit, d = b.Delta] { StepFactor(edit, d); });
            upDownLayout->addWidget(button);
        }
        auto* editWithButtons = new QHBoxLayout;
        editWithButtons->setSpacing(0);
        editWithButtons->addWidget(edit);
        editWithButtons->addWidget(upDown);
        editWithButtons->addStretch();
        miscLayout->addWidget(label, row, 0);
        miscLayout->addLayout(editWithButtons, row, 1);
    }

    // How objects outside the chosen groups look.
    auto* visibility = Named(new QGroupBox("Visibility not selected Objects"), "GroupBoxVisibility");
    auto* visibilityLayout = new QGridLayout(visibility);
    visibilityLayout->addWidget(NewLabel("LabelNote1", "Effects objects that are in not the selected groups,"), 0, 0, 1,
                                3);
    visibilityLayout->addWidget(NewLabel("LabelNote2", "if \"hide not selected\" is turned off."), 1, 0, 1, 3);
    // This box decides which of the two rows below is enabled: checked enables the transparency
    // row, unchecked enables the darkening factor (see UpdateEnabledStates).
    auto* transparent = Named(new QCheckBox("Show objects transparent"), "CheckBoxGroupTransparent");
    visibilityLayout->addWidget(transparent, 2, 0, 1, 3);
    const struct {
        const char* Label;
        const char* Text;
        const char* Edit;
        const char* Note;
        const char* NoteText;
    } dark[] = {{"LabelGroupAlpha", "Percentage Transparency:", "EditGroupAlpha", "LabelGroupAlphaNote",
                 "0..1 = full transparant..solid"},
                {"LabelGroupFactor", "Factor to make darker:", "EditGroupFactor", "LabelGroupFactorNote",
                 "-1..2 = darker..lighter"}};
    for (int i = 0; i < 2; ++i) {
        auto* label = NewLabel(dark[i].Label, dark[i].Text);
        auto* edit = NewEdit(dark[i].Edit);
        label->setBuddy(edit);
        visibilityLayout->addWidget(label, 3 + i, 0);
        visibilityLayout->addWidget(edit, 3 + i, 1);
        visibilityLayout->addWidget(NewLabel(dark[i].Note, dark[i].NoteText), 3 + i, 2);
    }
    // clicked fires only for user clicks. The first show and Reset set the box in code, so they
    // call UpdateEnabledStates themselves.
    connect(transparent, &QCheckBox::clicked, this, [this] { UpdateEnabledStates(); });

    // Colours and opacities.
    auto* colors = Named(new QGroupBox("Colors/Transparency"), "GroupBoxColors");
    auto* colorsLayout = new QGridLayout(colors);
    const char* colorLabels[][2] = {{"LabelBackgroundColor", "Background:"},
                                    {"LabelSelectColor", "Select Color:"},
                                    {"LabelThreadColor", "Thread Color:"}};
    int row = 0;
    // row keeps counting into the opacity rows below, so those start at row 3.
    for (int i = 0; i < 3; ++i, ++row) {
        auto* label = NewLabel(colorLabels[i][0], colorLabels[i][1]);
        auto* edit = NewEdit(ColorControls[i].Edit);
        // Read-only because the colour changes only through the chooser. The event filter also
        // uses read-only to recognise a colour edit when space is pressed.
        edit->setReadOnly(true);
        edit->setCursor(Qt::PointingHandCursor);
        // Clicks and the space bar on the edit, and clicks on its swatch, all reach eventFilter,
        // which opens the chooser.
        edit->installEventFilter(this);
        label->setBuddy(edit);
        auto* image = NewLabel(ColorControls[i].Image, QString());
        image->setFixedSize(20, 20);
        image->setCursor(Qt::PointingHandCursor);
        image->installEventFilter(this);
        colorsLayout->addWidget(label, row, 0);
        colorsLayout->addWidget(edit, row, 1);
        colorsLayout->addWidget(image, row, 2);
    }
    const char* opacities[][4] = {
        {"LabelTransparencyHoles", "Transparency Holes:", "EditTransparencyHoles", nullptr},
        {"LabelTransparencyThreadTransparentHole", "Transparency Thread:", "EditTransparencyThreadTransparentHole",
         "for transparent holes"},
        {"LabelTransparencyThread", "Transparency Thread:", "EditTransparencyThread", "for solid holes"}};
    for (const auto& o : opacities) {
        auto* label = NewLabel(o[0], o[1]);
        auto* edit = NewEdit(o[2]);
        label->setBuddy(edit);
        colorsLayout->addWidget(label, row, 0);
        colorsLayout->addWidget(edit, row, 1);
        // Only rows with a note get a note label. It is named after the row's label plus "Note"
        // and spans columns 2 and 3.
        if (o[3])
            colorsLayout->addWidget(NewLabel((QString(o[0]) + "Note").toLatin1().constData(), o[3]), row, 2, 1, 2);
        ++row;
    }
    // Column 3 takes the spare width, which the note labels spanning into it can use.
    colorsLayout->setColumnStretch(3, 1);

    // Buttons: Reset on the left, OK (the default) and Cancel on the right.
    auto* reset = Named(new QPushButton("Reset"), "ButtonReset");
    auto* ok = Named(new QPushButton("OK"), "ButtonOK");
    auto* cancel = Named(new QPushButton("Cancel"), "ButtonCancel");
    ok->setDefault(true);
    connect(reset, &QPushButton::clicked, this, [this] { ResetClick(); });
    // OK goes through the overridden accept, which saves the controls first; Cancel only closes.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* right = new QVBoxLayout;
    right->addWidget(misc);
    right->addWidget(visibility);
    right->addWidget(colors);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(switches);
    columns->addLayout(right, 1);
    // Setting this layout on the dialog makes every widget above a descendant of it. The findChild
    // calls below and in the other methods depend on that.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // The number edits filter their keys (once all controls are the dialog's).
    for (const char* name : OpacityEdits) findChild<QLineEdit*>(name)->installEventFilter(this);
    findChild<QLineEdit*>(FactorEdit)->installEventFilter(this);
    for (const char* name : IntegerEdits) findChild<QLineEdit*>(name)->installEventFilter(this);
}

void TIsometricDrawingSettingsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (fShown) return; // coming back from the colour dialog keeps what the user changed
    fShown = true;
    // Loading here, once, means every way of showing the dialog, Execute included, starts from the
    // stored settings.
    SettingsToControls(fSettings, this);
    UpdateEnabledStates();
}

void TIsometricDrawingSettingsDlg::UpdateEnabledStates()
{
    // When the box is checked, the transparency row is enabled and the darkening row is disabled;
    // when unchecked it is the other way round.
    const bool transparent = findChild<QCheckBox*>("CheckBoxGroupTransparent")->isChecked();
    for (const char* name : {"EditGroupAlpha", "LabelGroupAlpha", "LabelGroupAlphaNote"}) {
        QWidget* w = findChild<QWidget*>(name);
        // Edits also get the button-face background from SetEditEnabled, while labels are only
        // disabled.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) SetEditEnabled(edit, transparent);
        else w->setEnabled(transparent);
    }
    for (const char* name : {"EditGroupFactor", "LabelGroupFactor", "LabelGroupFactorNote"}) {
        QWidget* w = findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) SetEditEnabled(edit, !transparent);
        else w->setEnabled(!transparent);
    }
}

void TIsometricDrawingSettingsDlg::ResetClick()
{
    // An empty AskYesNo hook, or No, leaves the controls as they are.
    if (!AskYesNo || !AskYesNo("Reset to default values?")) return;
    // Only the controls get the defaults. The stored settings change only if the user then presses
    // OK.
    SettingsToControls(TIsometricDrawingSettings(), this);
    UpdateEnabledStates();
}

void TIsometricDrawingSettingsDlg::ColorClick(QLineEdit* edit)
{
    if (!ChooseColor) return;
    const std::string name = edit->objectName().toStdString();
    // The edit shows a name or "$" and digits; what does not parse keeps
    // the settings' own colour.
    TIsometricDrawingSettings current;
    // Works on a copy, so reading the edit leaves fSettings untouched until OK.
    current.Assign(fSettings);
    // The walk starts at the edit itself, so it reads that edit's colour into the copy. Text that
    // does not parse keeps the copy's stored colour as the chooser's initial colour.
    SettingsFromControls(current, edit);
    TColor color = 0;
    // Any name other than the first two falls to the thread colour. Callers pass only the three
    // colour edits, since only those are read-only or listed in ColorControls.
    if (name == "EditBackgroundColor") color = current.fData.BackgroundColor;
    else if (name == "EditSelectColor") color = current.fData.SelectColor;
    else color = current.fData.ThreadColor;
    const std::optional<QColor> chosen = ChooseColor(ColorToQColor(color));
    // On Cancel, the edit and the swatch stay as they were.
    if (!chosen || !chosen->isValid()) return;
    const TColor picked = QColorToColor(*chosen);
    edit->setText(QString::fromStdString(ColorToText(picked)));
    // The swatch is repainted here, since nothing else ties it to the edit's text before the next
    // load.
    for (const TColorControls& c : ColorControls)
        if (edit->objectName() == c.Edit) PaintColorSwatch(findChild<QLabel*>(c.Image), picked);
}

void TIsometricDrawingSettingsDlg::accept()
{
    // Every named control is parsed into fSettings, and fields whose text does not parse keep
    // their stored values.
    SettingsFromControls(fSettings, this);
    QDialog::accept();
}

void TIsometricDrawingSettingsDlg::StepFactor(QLineEdit* edit, int delta)
{
    // Text that is not an integer counts as FactorMin. The inner clamp brings an out-of-range
    // value into range before the step, and the outer clamp keeps the result in range, so Up at
    // FactorMax stays at FactorMax.
    const int value = EditTextToInt(edit->text().toStdString(), FactorMin);
    const int next = std::clamp(std::clamp(value, FactorMin, FactorMax) + delta, FactorMin, FactorMax);
    edit->setText(QString::number(next));
}

bool TIsometricDrawingSettingsDlg::FilterNumberKey(QLineEdit* edit, QKeyEvent* key, bool allowMinus)
{
    const QString text = key->text();
    // Keys without a character (arrows, Delete, Home ...) edit as usual;
    // so do backspace, the dialog's keys and the editing short-cuts (Ctrl+C,
    // Ctrl+V: what is pasted is read like typed text, a non-number keeps
    // the old value).
    if (text.isEmpty() || key->modifiers().testFlag(Qt::ControlModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: break;
    }
    // Text of more than one character is swallowed as a whole.
    if (text.size() != 1) return true;
    const QChar c = text[0];
    // Digits pass through, and the edit inserts them itself.
    if (c >= '0' && c <= '9') return false;
    // The minus is allowed anywhere and more than once. A text that then does not parse keeps the
    // old value when the controls are read.
    if (allowMinus && c == '-') return false;
    const QString separator = QLocale().decimalPoint();
    // Either separator key, or the locale's own, inserts the locale's separator. For example,
    // under a comma locale, '.' on "06" inserts "," at the cursor, and on "0,6" inserts nothing.
    if (c == ',' || c == '.' || separator == c) {
        // Either key gives the user's separator, and only one of it: the
        // text holds none yet, or all of it is about to be replaced.
        const bool wholeSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
        if (!edit->text().contains(separator) || wholeSelected) edit->insert(separator);
    }
    // Returning true swallows the key; any separator that was wanted has already been inserted
    // above.
    return true;
}

bool TIsometricDrawingSettingsDlg::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    // Key presses reach here from the number edits and the colour edits; the swatch labels fail
    // the cast and are left alone.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit) return false;
        // Opacity edits and the factor edit accept only digits and the separator, and the factor
        // edit also accepts a minus.
        if (IsOneOf(name, OpacityEdits) || name == FactorEdit) return FilterNumberKey(edit, key, name == FactorEdit);
        // The integer edits accept any typing; only Up and Down are taken over.
        if (IsOneOf(name, IntegerEdits) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            StepFactor(edit, key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // A colour edit takes no typing; the space bar opens its colour
        // dialog, as a click does.
        if (edit->isReadOnly() && key->key() == Qt::Key_Space) {
            ColorClick(edit);
            return true;
        }
        return false;
    }
    // Only a left-button release inside the widget opens the chooser, so a press dragged off the
    // control opens nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() != Qt::LeftButton || !widget || !widget->rect().contains(mouse->position().toPoint()))
            return false;
        for (const TColorControls& c : ColorControls)
            if (name == c.Edit || name == c.Image) {
                ColorClick(findChild<QLineEdit*>(c.Edit));
                // Returning false lets the edit or label still handle the release itself.
                return false;
            }
    }
    return false;
}

bool TIsometricDrawingSettingsDlg::Execute(TIsometricDrawingSettings& settings, QWidget* parent)
{
    // The dialog exists only for this call and writes into Settings only when it is accepted with
    // OK.
    TIsometricDrawingSettingsDlg dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qv
