/*
 * Checks the text conversions for settings values and the two passes that copy isometric drawing
 * settings into a widget tree and back. The text tests fix colour names, the $-prefixed hex form,
 * two-decimal floats and the fallback returned for unreadable text, also under a comma locale. The
 * control tests build a small tree of named widgets and run SettingsToControls, then
 * SettingsFromControls, on it. They check that controls are found by object name however deeply
 * they are nested, that swatch labels get a framed pixmap, and that a known name on a widget of
 * another kind is left alone.
 */
#include "shell/IsometricDrawingControls.h"

#include "SettingsTestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace qv;
using qv::test::ChangedSettings;
using qv::test::Flat;
using qv::test::LocaleGuard;

// Each colour must survive a round trip: ColorToText gives the table text and TextToColor reads it
// back; TextToColor's second argument, here 7, is what it returns for text it cannot read.
TEST(IsometricDrawingSettingsText, Conversions)
{
    struct ColorCase {
        TColor color;
        const char* text;
    };
    // Colours in the table come out as names, any other value as "$" and eight hex digits; "Red"
    // is 0x0000FF, so the colour holds red in its low byte.
    const ColorCase colors[] = {
        {0x000000, "Black"},
        {0x808080, "Gray"},
        {0xFFFF00, "Aqua"},
        {0x0000FF, "Red"},
        {0xFFFFFF, "White"},
        {0x123456, "$00123456"},
        {int32_t(0xFF00000F), "$FF00000F"},
    };
    for (const auto& c : colors) {
        EXPECT_EQ(ColorToText(c.color), c.text);
        EXPECT_EQ(TextToColor(c.text, 7), c.color) << c.text;
    }
    // Names are read with blanks trimmed, in any letter case and with a "cl" prefix too.
    EXPECT_EQ(TextToColor(" gray ", 7), 0x808080);
    EXPECT_EQ(TextToColor("clNavy", 7), 0x800000);
    // A name outside the table, digits without "$" and "$" followed by non-hex text all give the
    // fallback.
    EXPECT_EQ(TextToColor("Grey", 7), 7);
    EXPECT_EQ(TextToColor("12345", 7), 7);
    EXPECT_EQ(TextToColor("$xyz", 7), 7);

    // Two decimals always; -0.001 rounds to zero and is shown without a minus sign.
    EXPECT_EQ(FloatToEditText(0.6), "0.60");
    EXPECT_EQ(FloatToEditText(-0.8), "-0.80");
    EXPECT_EQ(FloatToEditText(2), "2.00");
    EXPECT_EQ(FloatToEditText(-0.001), "0.00");
    // Reading trims blanks; text that is not a number, the empty string included, returns the
    // fallback 9.
    EXPECT_EQ(EditTextToFloat(" 0.25 ", 9), 0.25);
    EXPECT_EQ(EditTextToFloat("abc", 9), 9);
    EXPECT_EQ(EditTextToFloat("", 9), 9);
    EXPECT_EQ(EditTextToInt(" 12 ", 9), 12);
    // The integer reader refuses a fraction instead of truncating it.
    EXPECT_EQ(EditTextToInt("1.5", 9), 9);
}

TEST(IsometricDrawingSettingsText, UsesTheUsersDecimalSeparator)
{
    // LocaleGuard sets the default locale for this scope, so formatting and reading both use its
    // comma.
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToEditText(0.6), "0,60");
    EXPECT_EQ(EditTextToFloat("0,25", 9), 0.25);
    EXPECT_EQ(EditTextToFloat("1.000,5", 9), 9); // no digit grouping
}

namespace {

// A settings dialog in miniature: every control of the table, some nested
// in group boxes, named as in the form (mixed case), plus bystanders.
struct DialogTree {
    // Only root is owned here; every other widget is its Qt child and is deleted with it.
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    // Members initialise in declaration order, so root exists before the group boxes take it as
    // parent.
    QGroupBox* switches = new QGroupBox(root.get());
    QGroupBox* misc = new QGroupBox(root.get());

    template <class W> W* Add(QWidget* parent, const char* name)
    {
        auto* w = new W(parent);
        w->setObjectName(name);
        return w;
    }
    DialogTree()
    {
        switches->setObjectName("GroupBoxSwitches");
        // The 17 boxes are added in flag order; the first control test matches box i to flag value
        // i.
        for (const char* n : {"CheckBoxFaceNumbers", "CheckBoxHoleNumbers", "CheckBoxShowManifold",
                              "CheckBoxPerspective", "CheckBoxAxis", "CheckBoxContinuousOrbit", "CheckBoxUseColors",
                              "CheckBoxShowThread", "CheckBoxTransparent", "CheckBoxContours",
                              "CheckBoxFilledCylinders", "CheckBoxShowPorts", "CheckBoxHoleTexts", "CheckBoxPlugs",
                              "CheckBoxItemNumbers", "CheckBoxDummyHoles", "CheckBoxRotationCenter"})
            Add<QCheckBox>(switches, n);
        Add<QCheckBox>(misc, "CheckBoxGroupTransparent");
        for (const char* n : {"EditGroupAlpha", "EditGroupFactor", "EditTextHeightFactor", "EditErrorIndicatorFactor",
                              "EditTransparencyHoles", "EditTransparencyThreadTransparentHole",
                              "EditTransparencyThread", "EditThreadColor", "EditBackgroundColor", "EditSelectColor"})
            Add<QLineEdit>(misc, n);
        for (const char* n : {"ImageThreadColor", "ImageBackgroundColor", "ImageSelectColor"})
            Add<QLabel>(root.get(), n)->resize(20, 11);
    }
    // findChild searches recursively, so controls inside the group boxes are found by name alone.
    template <class W> W* Get(const char* name) { return root->findChild<W*>(name); }
    QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }
    bool Checked(const char* name) { return Get<QCheckBox>(name)->isChecked(); }
};

} // namespace

TEST(IsometricDrawingSettingsControls, SettingsToControlsShowsEveryValue)
{
    DialogTree t;
    TIsometricDrawingSettings s = ChangedSettings();
    // A negative factor checks that the edit text keeps its sign.
    s.fData.DarkenedObjects.DarkenedFactor = -0.8;
    // 0x00FFFF00 is the table's value for Aqua, so the edit shows the name.
    s.fData.SelectColor = 0x00FFFF00;
    SettingsToControls(s, t.root.get());

    // findChildren returns the boxes in creation order; the size check guards the index.
    for (int i = 0; i < 17; ++i) {
        const auto flag = static_cast<TIsometricDrawingFlag>(i);
        const auto boxes = t.switches->findChildren<QCheckBox*>();
        ASSERT_EQ(boxes.size(), 17);
        EXPECT_EQ(boxes[i]->isChecked(), s.fData.IsoFlags.Contains(flag)) << IsoFlagKey(flag);
    }
    EXPECT_TRUE(t.Checked("CheckBoxGroupTransparent"));
    EXPECT_EQ(t.Text("EditGroupAlpha"), "0.45");
    EXPECT_EQ(t.Text("EditGroupFactor"), "-0.80");
    // Integer fields are shown without decimals.
    EXPECT_EQ(t.Text("EditTextHeightFactor"), "25");
    EXPECT_EQ(t.Text("EditErrorIndicatorFactor"), "3");
    EXPECT_EQ(t.Text("EditTransparencyHoles"), "0.35");
    EXPECT_EQ(t.Text("EditTransparencyThreadTransparentHole"), "0.95");
    EXPECT_EQ(t.Text("EditTransparencyThread"), "0.15");
    EXPECT_EQ(t.Text("EditThreadColor"), "$00123456");
    EXPECT_EQ(t.Text("EditBackgroundColor"), "White");
    EXPECT_EQ(t.Text("EditSelectColor"), "Aqua");

    // Swatch: black one-pixel frame around the colour ($00BBGGRR).
    const QImage img = t.Get<QLabel>("ImageThreadColor")->pixmap().toImage();
    // The pixmap takes the label's size; (0,0), (19,10) and (19,5) are frame pixels, while (1,1)
    // and (18,9), the first and last inner pixels, hold $00123456 as RGB 56, 34, 12.
    ASSERT_EQ(img.size(), QSize(20, 11));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(19, 10), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(19, 5), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 1), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(img.pixelColor(18, 9), QColor(0x56, 0x34, 0x12));
}

TEST(IsometricDrawingSettingsControls, SettingsFromControlsReadsEveryValueBack)
{
    DialogTree t;
    const TIsometricDrawingSettings changed = ChangedSettings();
    SettingsToControls(changed, t.root.get());
    // A default object is filled, so equality with changed proves every field was read.
    TIsometricDrawingSettings s;
    SettingsFromControls(s, t.root.get());
    // Two decimals and named colours carry these values exactly.
    EXPECT_EQ(Flat(s), Flat(changed));

    // Edited by the user; text that is not a number keeps the old value.
    t.Get<QLineEdit>("EditGroupAlpha")->setText(" 0.25 ");
    // "abc" and the empty text do not parse, so TransparencyHoles keeps 0.35 and TextHeightFactor
    // keeps 25 from the first read.
    t.Get<QLineEdit>("EditTransparencyHoles")->setText("abc");
    t.Get<QLineEdit>("EditTextHeightFactor")->setText("");
    t.Get<QLineEdit>("EditSelectColor")->setText("Gray");
    // An unknown colour name keeps White, the value read before.
    t.Get<QLineEdit>("EditBackgroundColor")->setText("nonsense");
    t.Get<QCheckBox>("CheckBoxAxis")->setChecked(false);
    t.Get<QCheckBox>("CheckBoxPlugs")->setChecked(true);
    t.Get<QCheckBox>("CheckBoxGroupTransparent")->setChecked(false);
    SettingsFromControls(s, t.root.get());
    EXPECT_EQ(s.fData.DarkenedObjects.Alpha, 0.25);
    EXPECT_EQ(s.fData.TransparencyHoles, 0.35);
    EXPECT_EQ(s.fData.TextHeightFactor, 25);
    EXPECT_EQ(s.fData.SelectColor, 0x808080);
    EXPECT_EQ(s.fData.BackgroundColor, 0xFFFFFF);
    EXPECT_FALSE(s.fData.IsoFlags.Contains(isoAxis));
    EXPECT_TRUE(s.fData.IsoFlags.Contains(isoPlugs));
    EXPECT_FALSE(s.fData.DarkenedObjects.Transparent);
}

// The main window hands over itself: only its ten Settings check boxes carry
// known names. Other controls, and known names on controls of another kind,
// are left alone; flags without a box keep their value.
TEST(IsometricDrawingSettingsControls, MainWindowOnlyItsTenCheckBoxes)
{
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setObjectName("CategoryPanelSettings");
    const char* ten[] = {"CheckBoxFaceNumbers", "CheckBoxHoleNumbers", "CheckBoxShowManifold", "CheckBoxShowThread",
                         "CheckBoxContours",    "CheckBoxShowPorts",   "CheckBoxHoleTexts",    "CheckBoxPlugs",
                         "CheckBoxItemNumbers", "CheckBoxDummyHoles"};
    for (const char* n : ten) {
        auto* box = new QCheckBox(panel);
        box->setObjectName(n);
    }
    auto* hide = new QCheckBox(&window);
    hide->setObjectName("CheckBoxHideNotSelected");
    hide->setChecked(true);
    // A known check box name on a line edit: its text must stay, so a name alone does not select a
    // control.
    auto* wrongKind = new QLineEdit(&window);
    wrongKind->setObjectName("CheckBoxAxis");
    wrongKind->setText("untouched");
    // An image label whose name is not in the table gets no pixmap.
    auto* image = new QLabel(&window);
    image->setObjectName("ImageAll");
    image->resize(20, 11);

    TIsometricDrawingSettings s; // defaults: all ten on except Manifold and Dummy Holes
    SettingsToControls(s, &window);
    EXPECT_TRUE(window.findChild<QCheckBox*>("CheckBoxFaceNumbers")->isChecked());
    EXPECT_FALSE(window.findChild<QCheckBox*>("CheckBoxShowManifold")->isChecked());
    EXPECT_FALSE(window.findChild<QCheckBox*>("CheckBoxDummyHoles")->isChecked());
    EXPECT_TRUE(hide->isChecked());
    EXPECT_EQ(wrongKind->text(), "untouched");
    EXPECT_TRUE(image->pixmap().isNull());

    window.findChild<QCheckBox*>("CheckBoxShowManifold")->setChecked(true);
    window.findChild<QCheckBox*>("CheckBoxFaceNumbers")->setChecked(false);
    // Axis has no box in this window, so reading back must keep the flag as set.
    s.fData.IsoFlags.Include(isoAxis);
    SettingsFromControls(s, &window);
    TIsometricDrawingFlags expected = DefaultIsoFlags;
    expected.Include(isoManifold);
    expected.Exclude(isoFaceNumbers);
    expected.Include(isoAxis); // no box for it here
    EXPECT_EQ(s.fData.IsoFlags, expected);
}
