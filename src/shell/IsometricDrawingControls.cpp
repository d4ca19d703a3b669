/*
 * Translates between the isometric view settings record and the widgets that show it, matching
 * each widget by its object name upper-cased. SettingsToControls and SettingsFromControls walk a
 * widget tree and look each name up in the flag, number and colour tables below. Values pass
 * through the text conversions: numbers use the user's decimal separator, and colours are a name
 * or "$" with hexadecimal digits. Text that does not convert leaves its field as it was, so
 * reading the controls back never loses a value to a typo. Swatch labels are only painted and are
 * never read back.
 */
#include "shell/IsometricDrawingControls.h"

#include "core/Text.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace qv {

namespace {

// Check boxes of the flags, in flag order; the main window's Settings panel
// uses the same names for its ten.
constexpr std::array<std::string_view, 17> FlagCheckBoxes = {
    "CHECKBOXFACENUMBERS",   "CHECKBOXHOLENUMBERS",     "CHECKBOXSHOWMANIFOLD",    "CHECKBOXPERSPECTIVE",
    "CHECKBOXAXIS",          "CHECKBOXCONTINUOUSORBIT", "CHECKBOXUSECOLORS",       "CHECKBOXSHOWTHREAD",
    "CHECKBOXTRANSPARENT",   "CHECKBOXCONTOURS",        "CHECKBOXFILLEDCYLINDERS", "CHECKBOXSHOWPORTS",
    "CHECKBOXHOLETEXTS",     "CHECKBOXPLUGS",           "CHECKBOXITEMNUMBERS",     "CHECKBOXDUMMYHOLES",
    "CHECKBOXROTATIONCENTER"};

// The usual colour names; a colour that has none is written in hexadecimal.
struct TColorName {
    const char* Name;
    TColor Color;
};
// Values are $00BBGGRR, so Red is 0x0000FF and Blue 0xFF0000. ColorToText takes the first entry
// with an equal value, and TextToColor takes the first with an equal name.
constexpr TColorName ColorNames[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},     {"Green", 0x008000},   {"Olive", 0x008080},   {"Navy", 0x800000},
    {"Purple", 0x800080}, {"Teal", 0x808000},       {"Gray", 0x808080},    {"Silver", 0xC0C0C0},  {"Red", 0x0000FF},
    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},     {"Blue", 0xFF0000},    {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},  {"MoneyGreen", 0xC0DCC0}, {"SkyBlue", 0xF0CAA6}, {"Cream", 0xF0FBFF},   {"MedGray", 0xA4A0A0},
};

// Taken from the default QLocale on each call. Both directions of the number conversion use it, so
// text written by FloatToEditText reads back through EditTextToFloat.
QString DecimalSeparator() { return QLocale().decimalPoint(); }

std::string Upper(const QString& s) { return s.toUpper().toStdString(); }

// Depth-first over the widget tree, a widget's children before the widget.
template <class Visit> void WalkControls(QWidget* w, Visit&& visit)
{
    // Children come first, so Root is visited last. A widget without widget children is visited on
    // its own, which lets the dialog read a single edit by passing that edit as the root.
    for (QObject* child : w->children())
        if (auto* cw = qobject_cast<QWidget*>(child)) WalkControls(cw, visit);
    visit(w);
}

// The field an edit or image control shows, by its upper-cased name.
double* FloatField(TIsometricDrawingSettingsData& d, std::string_view name)
{
    // Names arrive upper-cased, so the dialog's "EditGroupAlpha" matches here. A name in none of
    // the tables gives nullptr, and the caller then leaves that control alone.
    if (name == "EDITGROUPALPHA") return &d.DarkenedObjects.Alpha;
    if (name == "EDITGROUPFACTOR") return &d.DarkenedObjects.DarkenedFactor;
    if (name == "EDITTRANSPARENCYHOLES") return &d.TransparencyHoles;
    if (name == "EDITTRANSPARENCYTHREADTRANSPARENTHOLE") return &d.TransparencyThreadTransparentHoles;
    if (name == "EDITTRANSPARENCYTHREAD") return &d.TransparencyThread;
    return nullptr;
}

int32_t* IntField(TIsometricDrawingSettingsData& d, std::string_view name)
{
    if (name == "EDITTEXTHEIGHTFACTOR") return &d.TextHeightFactor;
    if (name == "EDITERRORINDICATORFACTOR") return &d.ErrorIndicatorFactor;
    return nullptr;
}

TColor* ColorField(TIsometricDrawingSettingsData& d, std::string_view name)
{
    // An edit and its swatch map to one field. The callers tell them apart by the "EDIT" or
    // "IMAGE" prefix, so a swatch label never gets colour text and an edit never gets a bitmap.
    if (name == "EDITTHREADCOLOR" || name == "IMAGETHREADCOLOR") return &d.ThreadColor;
    if (name == "EDITBACKGROUNDCOLOR" || name == "IMAGEBACKGROUNDCOLOR") return &d.BackgroundColor;
    if (name == "EDITSELECTCOLOR" || name == "IMAGESELECTCOLOR") return &d.SelectColor;
    return nullptr;
}

// The index is the flag's value, so the table must stay in TIsometricDrawingFlag order or a box
// would show and set another flag. Any other name gives -1.
int FlagOfCheckBox(std::string_view name)
{
    for (size_t i = 0; i < FlagCheckBoxes.size(); ++i)
        if (FlagCheckBoxes[i] == name) return int(i);
    return -1;
}

} // namespace

// --- text conversions ---------------------------------------------------------

std::string FloatToEditText(double value)
{
    // NaN and the infinities show as "0.00" instead of text that EditTextToFloat could not read
    // back.
    if (!std::isfinite(value)) value = 0.0;
    // Seven significant digits first, then two decimals. std::to_chars,
    // unlike printf, ignores the C locale that the application object sets.
    char buf[64];
    // Rounds to seven significant digits and reads the result back. For example, 0.6 gives
    // "6.000000e-01", parses as 0.6 and then prints fixed as "0.60", or "0,60" under a comma
    // separator.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    double rounded = value;
    std::from_chars(buf, r.ptr, rounded);
    // Values of ten million or more stay at seven significant digits instead of a long fixed
    // number. For example, 123456789 becomes "1.234568e+08".
    if (std::fabs(rounded) >= 1e7) r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::general, 7);
    else r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 2);
    std::string text(buf, r.ptr);
    // A small negative value such as -0.001 rounds to "-0.00" and is shown as plain zero.
    if (text == "-0.00") text = "0.00";
    const std::string sep = DecimalSeparator().toStdString();
    // Only the first '.' is replaced, since the fixed and general forms hold at most one.
    if (const size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, sep);
    return text;
}

double EditTextToFloat(std::string_view text, double previous)
{
    std::string t(text);
    const std::string sep = DecimalSeparator().toStdString();
    // Every occurrence of the separator becomes '.', so "0,60" reads as 0.6 under a comma locale.
    // With a '.' separator the text passes unchanged.
    if (!sep.empty() && sep != ".") {
        for (size_t pos = t.find(sep); pos != std::string::npos; pos = t.find(sep, pos + 1))
            t.replace(pos, sep.size(), ".");
    }
    double v = previous;
    // v starts as Previous, and the parsed value is used only when TryStrToFloat succeeds. Empty
    // or garbled text therefore keeps the old value.
    return TryStrToFloat(t, v) ? v : previous;
}

int32_t EditTextToInt(std::string_view text, int32_t previous)
{
    int32_t v = previous;
    return TryStrToInt(text, v) ? v : previous;
}

std::string ColorToText(TColor color)
{
    for (const auto& c : ColorNames)
        if (c.Color == color) return c.Name;
    char buf[16];
    // A colour without a name is written as "$" and eight upper-case hexadecimal digits, so
    // 0x123456 gives "$00123456".
    std::snprintf(buf, sizeof buf, "$%.8X", static_cast<uint32_t>(color));
    return buf;
}

TColor TextToColor(std::string_view text, TColor previous)
{
    const std::string t = Trim(text);
    if (!t.empty() && t.front() == '$') {
        int32_t v = previous;
        // The whole text, "$" included, goes to TryStrToInt. If the parse fails, Previous is kept.
        return TryStrToInt(t, v) ? v : previous;
    }
    // The names are looked up as they would be with the "cl" prefix of the
    // colour constants, so "clGray" is accepted as well as "Gray".
    std::string_view name = t;
    // The text must be longer than two characters, so "cl" alone is not reduced to an empty name.
    // "clGray" and "CLGRAY" both give Gray.
    if (name.size() > 2 && strncasecmp(name.data(), "cl", 2) == 0) {
        const std::string rest(name.substr(2));
        for (const auto& c : ColorNames)
            if (strcasecmp(c.Name, rest.c_str()) == 0) return c.Color;
    }
    // Otherwise the bare name is compared without regard to letter case. An unknown name keeps
    // Previous.
    for (const auto& c : ColorNames)
        if (strcasecmp(c.Name, t.c_str()) == 0) return c.Color;
    return previous;
}

QColor ColorToQColor(TColor color)
{
    const auto u = static_cast<uint32_t>(color);
    // The low byte is red, the next is green and the third is blue, and the high byte is dropped.
    // So 0x0000FF gives pure red.
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Packs the bytes in the reverse order with a zero high byte. toRgb comes first so that a
    // colour held in another colour spec still yields its red, green and blue.
    return TColor(uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16);
}

void PaintColorSwatch(QLabel* image, TColor color)
{
    const QSize size = image->size();
    // A label with an empty size gets no bitmap.
    if (size.isEmpty()) return;
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    QPainter painter(&bitmap);
    // A one-pixel black frame remains around the colour: a 20 by 20 swatch gets an 18 by 18 square
    // at (1, 1).
    painter.fillRect(QRect(1, 1, size.width() - 2, size.height() - 2), ColorToQColor(color));
    painter.end();
    image->setPixmap(QPixmap::fromImage(bitmap));
}

// --- controls ----------------------------------------------------------------------

void SettingsToControls(const TIsometricDrawingSettings& settings, QWidget* root)
{
    if (!root) return;
    auto d = settings.fData; // the field lookups hand out pointers into a record
    WalkControls(root, [&](QWidget* w) {
        const std::string name = Upper(w->objectName());
        if (name.empty()) return;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            // The group transparency switch is not one of the flags, so it is handled by its name
            // before the flag lookup.
            if (name == "CHECKBOXGROUPTRANSPARENT") box->setChecked(d.DarkenedObjects.Transparent);
            else if (int flag = FlagOfCheckBox(name); flag >= 0)
                box->setChecked(d.IsoFlags.Contains(static_cast<TIsometricDrawingFlag>(flag)));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (double* f = FloatField(d, name)) edit->setText(QString::fromStdString(FloatToEditText(*f)));
            else if (int32_t* n = IntField(d, name)) edit->setText(QString::number(*n));
            else if (name.rfind("EDIT", 0) == 0)
                if (TColor* c = ColorField(d, name)) edit->setText(QString::fromStdString(ColorToText(*c)));
        } else if (auto* image = qobject_cast<QLabel*>(w)) {
            // Only labels with an IMAGE name get a swatch; the dialog's caption and note labels
            // fall through.
            if (name.rfind("IMAGE", 0) == 0)
                if (TColor* c = ColorField(d, name)) PaintColorSwatch(image, *c);
        }
    });
}

void SettingsFromControls(TIsometricDrawingSettings& settings, QWidget* root)
{
    if (!root) return;
    // Unlike SettingsToControls, this writes straight into the settings, so each value that parses
    // replaces the stored one at once.
    auto& d = settings.fData;
    WalkControls(root, [&](QWidget* w) {
        const std::string name = Upper(w->objectName());
        if (name.empty()) return;
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            if (name == "CHECKBOXGROUPTRANSPARENT") {
                d.DarkenedObjects.Transparent = box->isChecked();
            } else if (int flag = FlagOfCheckBox(name); flag >= 0) {
                const auto f = static_cast<TIsometricDrawingFlag>(flag);
                // Set writes both states, so an unchecked box clears a flag that was on.
                d.IsoFlags.Set(f, box->isChecked());
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            const std::string text = edit->text().toStdString();
            // The current field value is the fallback, so a control whose text does not parse
            // leaves its field unchanged. Labels are not read here, so a swatch never overrides
            // its edit.
            if (double* f = FloatField(d, name)) *f = EditTextToFloat(text, *f);
            else if (int32_t* n = IntField(d, name)) *n = EditTextToInt(text, *n);
            else if (name.rfind("EDIT", 0) == 0)
                if (TColor* c = ColorField(d, name)) *c = TextToColor(text, *c);
        }
    });
}

} // namespace qv
