#pragma once
// The version check: a borderless dialog on the program's logo that shows
// the version running and the newest one on our download server. From it
// the user downloads the new setup program (Update), asks for an upgrade by
// e-mail (Contact), or switches the check at start-up off.
#include "shell/LogoDialog.h"

#include <QRect>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QToolButton;

namespace qv {

// The upgrade request: the lines of the text file saved on the Desktop and
// in the Documents folder, the first one naming the address to send it to.
std::vector<std::string> UpgradeRequestLines(const std::string& Current, const std::string& Available);
// The request as a mail link: to SupportAddress, a subject, and BodyLines
// (the request's lines without the first) as the body, each preceded by an
// encoded line break "%0D%0A" (nothing else of the body is encoded).
std::string UpgradeRequestMailUrl(const std::vector<std::string>& BodyLines);
// The text file's name: ProgramName + "_UpgradeRequest.txt".
std::string UpgradeRequestFileName();

class TCheckVersionDlg : public TTranslateFormBasic {
public:
    // The part of the logo the drawing keeps free for the versions, the
    // result and the buttons, in design pixels: x 16 to 300, y 185 to 321
    // (right of it stands the logo's caption).
    static constexpr QRect kTextArea{16, 185, 285, 137};

    explicit TCheckVersionDlg(QWidget* Parent = nullptr);

    // True when the installation has a download server and the automatic
    // check is on, due (6 whole days since the last check) and finds a
    // newer version there. Leaves the cursor alone.
    static bool UpgradeAvailable();
    // Shows the dialog modally over ParentForm (the main window when none),
    // after checking when AutoCheck is set; when the user chose Update,
    // then runs the download dialog with the new version, OpenDocuments and
    // UserInfo (the machine identifier). Returns true.
    static bool Execute(QWidget* ParentForm, bool AutoCheck, bool OpenDocuments, const std::string& UserInfo);

    bool RunUpdater() const { return fRunUpdater; }
    const std::string& NewVersion() const { return fNewVersion; }

    // The buttons. Check Now stays for another try after a check that got
    // no answer; without a server it only says so.
    void SpeedButtonCheckClick();
    void SpeedButtonUpdateClick();
    void SpeedButtonWhatIsNewClick();
    void SpeedButtonContactClick();

    QLabel* Image1;
    QToolButton* SpeedButton1; // "X"
    QLabel *Label1, *LabelCurrentVersion, *Label2, *LabelLatestVersion;
    QToolButton* SpeedButtonCheck;
    QLabel* LabelConclusion;
    QToolButton *SpeedButtonUpdate, *SpeedButtonWhatIsNew, *SpeedButtonContact;
    QLabel* Label7; // an identity text; empty in this program
    QCheckBox* CheckBoxAutoUpgradeCheck;
    QLabel *LabelCheckUpgrade, *LabelViewer;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* Event) override;
    // Every way of closing (the "X", Esc, Update) keeps the check box as
    // the "Automatically" setting.
    void done(int Result) override;

private:
    // The result sentence in the place of Check Now.
    void ShowConclusion(const QString& Text);
    void ShowNoServer();
    // The versions, the result and the buttons down the free part of the
    // logo, each text wrapped to its width: a version line of two lines
    // moves the result and the buttons down.
    void LayOutResult();

    bool fRunUpdater = false;
    std::string fNewVersion;
};

} // namespace qv
