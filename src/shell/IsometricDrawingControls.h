#pragma once
// The view settings on screen: the texts their edit boxes show, the colour
// swatches beside them, and the copy between the settings and the controls
// of a window by the controls' names. The settings dialog and the main
// window's Settings panel both name their controls so.
#include "view3d/IsometricDrawingSettings.h"

#include <cstdint>
#include <string>
#include <string_view>

class QColor;
class QLabel;
class QWidget;

namespace qv {

// Copy between the settings and the controls of any window: every widget
// below Root (and Root itself) whose object name, upper-cased, is one of
// the known control names. Controls with other names are left alone.
void SettingsToControls(const TIsometricDrawingSettings& settings, QWidget* root);
void SettingsFromControls(TIsometricDrawingSettings& settings, QWidget* root);

// Text conversions of the settings controls.
// Numbers with two decimals, with the user's decimal separator ("0.60").
std::string FloatToEditText(double value);
// The user's decimal separator becomes ".", blanks are trimmed; text that is
// not a number keeps Previous.
double EditTextToFloat(std::string_view text, double previous);
int32_t EditTextToInt(std::string_view text, int32_t previous);
// A colour's name without "cl" ("Black", "Gray") or "$" and eight hexadecimal
// digits for a colour without a name.
std::string ColorToText(TColor color);
// A name (any letter case) or "$" and hexadecimal digits; anything else keeps
// Previous.
TColor TextToColor(std::string_view text, TColor previous);
// The Qt colour of a $00BBGGRR colour, and back.
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
// An image control showing a colour: a bitmap of the control's size filled
// black, the colour filling it inset by one pixel.
void PaintColorSwatch(QLabel* image, TColor color);

} // namespace qv
