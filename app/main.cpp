// QuorvaneViewer: the program's start.
//
//   QuorvaneViewer [FILE]
//
// opens the main window, and FILE in it when given (a ".mnf" or ".mvf"
// design file). In every form "--" ends the options: what follows is a
// file name even when it starts with "-" (QuorvaneViewer -- -odd.mnf).
//
//   QuorvaneViewer --dump-scene FILE [--settings INI] [--groups CODE,CODE...
//                  [--show-not-selected]]
//
// builds the 3D scene of FILE exactly as opening it does (camera reset,
// scene rebuilt, group filter applied) without a window and prints it as
// JSON.
//
//   QuorvaneViewer --render OUT [--size WxH] [--supersample K]
//                  [--background transparent|white|#rrggbb] [--view iso]
//                  [--settings INI] FILE
//
// renders that scene, framed for a view of W x H pixels (749 x 683, the
// main window's first view, when not given), into a picture of exactly
// W x H pixels through an OpenGL context with no window system, and writes
// it to OUT: a PNG file when OUT ends in ".png", a 24-bit BMP file
// otherwise. The picture is drawn K times larger each way (1 to 8; 2 when
// not given, less when the big picture would pass 16384 x 16384 pixels) and
// averaged down. The background is white unless given; a transparent one
// needs a PNG file, which then has an alpha channel. The view is the
// standard isometric one ("iso"), the only view so far.
//
//   QuorvaneViewer --pick X,Y [--size WxH] [the view options of --render] FILE
//
// prints as JSON what lies under pixel (X, Y), counted from the top left
// corner, of the picture --render draws with the same options: a hole
// with the step met, a face of the block with the point on it, or nothing.
// It draws nothing and needs no display.
//
//   QuorvaneViewer --thumbnail SIZE FILE OUT
//
// the desktop's thumbnail of FILE: a PNG of SIZE x SIZE pixels (1 to 1024)
// on a transparent background, the whole design framed in the standard
// view without texts. It reads nothing but FILE, writes nothing but OUT,
// needs no display, and ends within a few seconds and a bounded memory
// whatever FILE holds: a file too large is refused, a design with very
// many holes is drawn as its block alone. On any failure the exit status
// is 1 and OUT is not left behind.
//
// FILE must have an extension of a design file (".mnf" or ".mvf", in any
// letter case), which chooses its reader; another name ends with exit
// status 1 and one line naming the accepted extensions.
//
// The view settings are the defaults, or those of INI (laid out like the
// "IsoView" settings file); the user's own settings are never read.
//
//   QuorvaneViewer --export OUT [--settings INI] FILE
//
// writes the 3D model of that scene to OUT without a display: glTF 2.0 when
// OUT ends in ".glb" or ".gltf", STL when it ends in ".stl"; any other name
// ends with exit status 1 and one line naming the accepted extensions.
//
//   QuorvaneViewer --check-update
//
// asks the download server whether a newer version exists and prints one
// line: "up to date", "version V build B is available" (exit status 0) or
// "check failed: REASON" (exit status 1), or, when this installation has no
// update server, "no update server: ..." (exit status 3) without asking
// anything. It needs no display.
#include "core/Messages.h"
#include "core/Text.h"
#include "document/DesignFiles.h"
#include "document/Manifolds.h"
#include "view3d/scene/EglContext.h"
#include "view3d/IsometricDrawingSettings.h"
#include "view3d/ManifoldView.h"
#include "view3d/Picking.h"
#include "view3d/SceneJson.h"
#include "view3d/export/ModelExport.h"
#include "view3d/scene/GLRender.h"
#include "platform/ProgramIdentity.h"
#include "platform/StartProgram.h"
#include "shell/Application.h"
#include "shell/MainForm.h"
#include "shell/Translate.h"
#include "update/CheckUpdateCommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <clocale>
#include <malloc.h>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: QuorvaneViewer [--] [FILE]\n"
    "       QuorvaneViewer --dump-scene [--settings INI] [--groups CODE,CODE... [--show-not-selected]] [--] FILE\n"
    "       QuorvaneViewer --render OUT [--size WxH] [--supersample K] [--background transparent|white|#rrggbb]\n"
    "                      [--view iso] [--settings INI] [--] FILE\n"
    "       QuorvaneViewer --pick X,Y [--size WxH] [the view options of --render] [--] FILE\n"
    "       QuorvaneViewer --export OUT.glb|OUT.gltf|OUT.stl [--settings INI] [--] FILE\n"
    "       QuorvaneViewer --thumbnail SIZE FILE OUT\n"
    "       QuorvaneViewer --check-update\n";

// Largest view side --size accepts.
constexpr int kMaxViewSide = 16384;
// The supersampling of --render: the default, the largest accepted, and
// the most pixels the big picture may have (as many as the largest
// picture drawn once).
constexpr int kDefaultSupersample = 2, kMaxSupersample = 8;
constexpr double kMaxSupersampledPixels = double(kMaxViewSide) * kMaxViewSide;

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

bool Readable(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path, std::ios::binary).good();
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && qv::AsciiSameText(s.substr(s.size() - suffix.size()), suffix);
}

std::vector<std::string> SplitCodes(const std::string& list)
{
    std::vector<std::string> out;
    size_t p = 0;
    for (;;) {
        const size_t q = list.find(',', p);
        const std::string code = list.substr(p, q == std::string::npos ? std::string::npos : q - p);
        if (!code.empty()) out.push_back(code);
        if (q == std::string::npos) break;
        p = q + 1;
    }
    return out;
}

struct TDumpArgs {
    std::string File, Settings;
    bool HasGroups = false, ShowNotSelected = false;
    std::vector<std::string> Groups;
};

struct TRenderArgs {
    std::string Out, File, Settings;
    int ViewWidth = qv::kDefaultViewWidth, ViewHeight = qv::kDefaultViewHeight;
    int Supersample = 0; // 0: not given
    qv::scene::TColorVector Background{1, 1, 1, 1};
    std::string Error; // why the arguments were refused, when there is more to say than the usage
};

// Loads FILE with the view settings of INI (or the defaults) and builds its
// scene as opening it in the window does; then runs use on the view with
// the group filter applied. Returns 1 with the reason on standard error
// when FILE or INI cannot be read or loaded, otherwise what use returns.
// adjust, when given, may change the settings and the loaded design before
// the scene is built.
using TAdjustDesign = std::function<void(qv::TIsometricDrawingSettings&, qv::TManifold&)>;
int WithView(const std::string& file, const std::string& ini, const std::vector<std::string>& groups,
             bool hideNotSelected, const std::function<int(qv::TManifoldView&)>& use, const TAdjustDesign& adjust = {})
{
    const qv::TDesignFileType* type = qv::DesignFileTypeOf(file);
    if (!type) {
        std::fprintf(stderr, "QuorvaneViewer: %s\n", qv::NotADesignFileText(file).c_str());
        return 1;
    }
    if (!Readable(file)) {
        std::fprintf(stderr, "QuorvaneViewer: cannot read \"%s\"\n", file.c_str());
        return 1;
    }
    qv::TIsometricDrawingSettings settings;
    if (!ini.empty()) {
        if (!Readable(ini)) {
            std::fprintf(stderr, "QuorvaneViewer: cannot read the settings file \"%s\"\n", ini.c_str());
            return 1;
        }
        settings.LoadFromIni(ini);
    }
    qv::TManifold manifold;
    bool ok = false;
    std::vector<std::string> messages;
    {
        qv::TMessageCollector collector;
        ok = qv::LoadDesignFile(manifold, file, *type);
        messages = collector.Texts();
    }
    for (const auto& m : messages) std::fprintf(stderr, "QuorvaneViewer: %s\n", m.c_str());
    if (!ok) {
        std::fprintf(stderr, "QuorvaneViewer: \"%s\" could not be loaded\n", file.c_str());
        return 1;
    }

    if (adjust) adjust(settings, manifold);
    qv::TManifoldView view(settings);
    view.DocumentLoaded(manifold);
    view.fVisibleGroupNames = groups;
    view.HideNotSelected = hideNotSelected;
    view.ApplyGroupFilter(true);
    return use(view);
}

int DumpScene(const TDumpArgs& a)
{
    return WithView(a.File, a.Settings, a.Groups, !a.ShowNotSelected, [](qv::TManifoldView& view) {
        const std::string json = qv::SceneToJson(*view.GLDummyCube1(), view.SC(), view.LabelTextHeight());
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    });
}

// "WxH" with both sides from 1 to kMaxViewSide.
bool ParseSize(const std::string& s, int& w, int& h)
{
    const size_t x = s.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto side = [](const std::string& t, int& out) {
        if (t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return out >= 1 && out <= kMaxViewSide;
    };
    return side(s.substr(0, x), w) && side(s.substr(x + 1), h);
}

// The supersampling factor for a picture of w x h: the one asked for, or
// the default, lowered until the big picture fits.
int SupersampleFor(const TRenderArgs& a)
{
    if (a.Supersample > 0) return a.Supersample;
    int k = kDefaultSupersample;
    while (k > 1 && double(a.ViewWidth) * k * double(a.ViewHeight) * k > kMaxSupersampledPixels) --k;
    return k;
}

// Draws the view's scene through an OpenGL context with no window system
// into a width x height picture, supersampled k times; on failure the
// picture is null and the reason is on standard error.
QImage RenderView(qv::TManifoldView& view, int width, int height, int k, const qv::scene::TColorVector& background)
{
    qv::TEglContext gl;
    if (!gl.IsValid() || !gl.MakeCurrent()) {
        std::fprintf(stderr, "QuorvaneViewer: no OpenGL context for rendering: %s\n",
                     gl.IsValid() ? "it cannot be made current" : gl.ErrorText().c_str());
        return {};
    }
    qv::scene::TOffscreenOptions options;
    options.Background = background;
    options.RefWidth = width;
    options.RefHeight = height;
    options.Supersample = k;
    QImage image =
        qv::scene::RenderSceneToImage(view.Scene(), *view.GLCamera1(), width, height, options, gl.CacheGroup());
    gl.DoneCurrent();
    return image;
}

int Render(const TRenderArgs& a)
{
    return WithView(a.File, a.Settings, {}, true, [&a](qv::TManifoldView& view) {
        view.SetViewSize(a.ViewWidth, a.ViewHeight); // the picture is framed for the view it stands for
        view.ResetView();
        const QImage image = RenderView(view, a.ViewWidth, a.ViewHeight, SupersampleFor(a), a.Background);
        if (image.isNull()) return 1;
        if (EndsWithNoCase(a.Out, ".png")) {
            if (!image.save(QString::fromStdString(a.Out), "PNG")) {
                std::fprintf(stderr, "QuorvaneViewer: could not write the picture file \"%s\"\n", a.Out.c_str());
                return 1;
            }
        } else {
            qv::scene::SaveBmp24(image, a.Out);
        }
        return 0;
    });
}

// "transparent", "white" or "#rrggbb".
bool ParseBackground(const std::string& s, qv::scene::TColorVector& c)
{
    if (s == "transparent") c = {0, 0, 0, 0};
    else if (s == "white") c = {1, 1, 1, 1};
    else if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        const unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
        c = {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, 1};
    } else return false;
    return true;
}

bool ParseRender(const std::vector<std::string>& args, TRenderArgs& a)
{
    if (args.size() < 2 || args[1].empty() || args[1][0] == '-') return false;
    a.Out = args[1];
    bool options = true;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (options && s == "--") options = false;
        else if (!options) {
            if (!a.File.empty()) return false;
            a.File = s;
        } else if (s == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], a.ViewWidth, a.ViewHeight)) {
                a.Error = "--size takes WxH, each side from 1 to " + std::to_string(kMaxViewSide);
                return false;
            }
        } else if (s == "--supersample" && i + 1 < args.size()) {
            const std::string& k = args[++i];
            if (k.size() != 1 || k[0] < '1' || k[0] > char('0' + kMaxSupersample)) {
                a.Error = "--supersample takes a whole number from 1 to " + std::to_string(kMaxSupersample);
                return false;
            }
            a.Supersample = k[0] - '0';
        } else if (s == "--background" && i + 1 < args.size()) {
            if (!ParseBackground(args[++i], a.Background)) {
                a.Error = "--background takes transparent, white or a colour #rrggbb";
                return false;
            }
        } else if (s == "--view" && i + 1 < args.size()) {
            // The standard isometric view is the only one so far.
            if (args[++i] != "iso") {
                a.Error = "there is no view \"" + args[i] + "\"; the views are: iso";
                return false;
            }
        } else if (s == "--settings" && i + 1 < args.size()) a.Settings = args[++i];
        else if (!s.empty() && s[0] == '-') return false;
        else if (a.File.empty()) a.File = s;
        else return false;
    }
    if (a.File.empty()) return false;
    if (a.Background[3] < 1 && !EndsWithNoCase(a.Out, ".png")) {
        a.Error = "a transparent background needs a PNG picture (OUT ending in .png)";
        return false;
    }
    const int k = SupersampleFor(a);
    if (double(a.ViewWidth) * k * double(a.ViewHeight) * k > kMaxSupersampledPixels) {
        a.Error = "--supersample " + std::to_string(k) + " at " + std::to_string(a.ViewWidth) + "x" +
                  std::to_string(a.ViewHeight) + " would draw more than " + std::to_string(kMaxViewSide) + "x" +
                  std::to_string(kMaxViewSide) + " pixels; give a smaller factor";
        return false;
    }
    return true;
}

// --- picking -------------------------------------------------------------------

struct TPickArgs {
    TRenderArgs View; // the picture asked about (its OUT unused)
    int X = 0, Y = 0;
};

// "--pick X,Y" and then the options and FILE exactly as --render takes them.
bool ParsePick(const std::vector<std::string>& args, TPickArgs& a)
{
    if (args.size() < 2) return false;
    const std::string& at = args[1];
    const size_t comma = at.find(',');
    auto number = [](const std::string& t, int& out) {
        if (t.empty() || t.size() > 5 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(t);
        return true;
    };
    if (comma == std::string::npos || !number(at.substr(0, comma), a.X) || !number(at.substr(comma + 1), a.Y)) {
        a.View.Error = "--pick takes X,Y: a pixel of the picture, counted from its top left corner";
        return false;
    }
    // The picture's options are --render's; the picture itself is never
    // written, so its name only has to pass as one.
    std::vector<std::string> render{"--render", "pick.png"};
    render.insert(render.end(), args.begin() + 2, args.end());
    if (!ParseRender(render, a.View)) return false;
    if (a.X >= a.View.ViewWidth || a.Y >= a.View.ViewHeight) {
        a.View.Error = "--pick " + at + " lies outside the picture of " + std::to_string(a.View.ViewWidth) + "x" +
                       std::to_string(a.View.ViewHeight) + " pixels";
        return false;
    }
    return true;
}

int Pick(const TPickArgs& a)
{
    return WithView(a.View.File, a.View.Settings, {}, true, [&a](qv::TManifoldView& view) {
        view.SetViewSize(a.View.ViewWidth, a.View.ViewHeight); // framed as --render frames its picture
        view.ResetView();
        const std::string json = qv::PickToJson(qv::PickAt(view, a.X, a.Y));
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    });
}

// --- thumbnails ---------------------------------------------------------------
//
// File managers make a thumbnail of every design in a folder they show, in
// a sandbox, one process per file, and wait for each. Whatever a file
// holds, the thumbnail ends soon and within a bounded memory: a picture, or
// exit status 1 and no file.

constexpr int kMaxThumbnailSide = 1024;
// The memory the process may allocate (heap and mappings of its own; the
// code of the program and its libraries comes on top, about 100 MiB of it
// resident), and the time from start to the written picture, with a
// margin for the program's loading and ending.
constexpr rlim_t kThumbnailDataBytes = rlim_t(384) << 20;
constexpr int kThumbnailMilliseconds = 4000;
// Designs larger than this are not read at all: reading alone would take
// much of the time and memory.
constexpr long long kMaxThumbnailFileBytes = 16ll << 20;
// Above this many holes, or this many steps of all holes together (each
// step is a bore section to draw), the bores would take too long to draw:
// the thumbnail shows the block alone.
constexpr int kThumbnailHoleBudget = 500, kThumbnailStepBudget = 5000;

// Whether the design's holes fit the thumbnail's budget.
bool HolesWithinBudget(const qv::TManifold& manifold)
{
    if (manifold.FHoleList.Count() > kThumbnailHoleBudget) return false;
    long long steps = 0;
    for (const auto& hole : manifold.FHoleList) steps += hole->FStepList.Count();
    return steps <= kThumbnailStepBudget;
}

struct TThumbnailArgs {
    int Size = 0;
    std::string File, Out;
};

bool ParseThumbnail(const std::vector<std::string>& args, TThumbnailArgs& a)
{
    if (args.size() != 4 || args[2].empty() || args[3].empty()) return false;
    const std::string& size = args[1];
    if (size.empty() || size.size() > 4 || size.find_first_not_of("0123456789") != std::string::npos) return false;
    a.Size = std::stoi(size);
    a.File = args[2];
    a.Out = args[3];
    return a.Size >= 1 && a.Size <= kMaxThumbnailSide;
}

// The output file's name for the time-out handler, and whether the file may
// exist by now: a thumbnail cut short leaves nothing behind.
char gThumbnailOut[4096];
volatile sig_atomic_t gThumbnailOutOpen = 0;

extern "C" void ThumbnailTimeUp(int)
{
    if (gThumbnailOutOpen) unlink(gThumbnailOut);
    static const char text[] = "QuorvaneViewer: the thumbnail took too long\n";
    ssize_t ignored = write(STDERR_FILENO, text, sizeof text - 1);
    (void)ignored;
    _exit(1);
}

// The time and memory bounds, set before anything is read. Tests set the
// time (1 ms to a minute) through QV_THUMBNAIL_TIME_MS: a thumbnail cut
// short at once, or one that a busy test machine does not cut short.
void BoundThumbnail()
{
    rlimit data{};
    if (getrlimit(RLIMIT_DATA, &data) == 0 && (data.rlim_cur == RLIM_INFINITY || data.rlim_cur > kThumbnailDataBytes)) {
        data.rlim_cur = kThumbnailDataBytes;
        setrlimit(RLIMIT_DATA, &data);
    }
    // Mesa's software renderer draws in this thread instead of a pool of
    // threads with stacks and bins of their own: less memory, and for a
    // picture this small no slower.
    setenv("LP_NUM_THREADS", "0", 1);
    // Nor does it keep its compiled shaders in the user's cache folder: a
    // thumbnailer writes nothing but its picture.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    int ms = kThumbnailMilliseconds;
    if (const char* v = std::getenv("QV_THUMBNAIL_TIME_MS"); v && *v) ms = std::clamp(std::atoi(v), 1, 60000);
    struct sigaction sa {};
    sa.sa_handler = ThumbnailTimeUp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

// Writes bytes to path, replacing what is there; removes the file again
// when writing fails.
bool WriteThumbnailFile(const std::string& path, const QByteArray& bytes)
{
    if (path.size() >= sizeof gThumbnailOut) return false;
    std::memcpy(gThumbnailOut, path.c_str(), path.size() + 1);
    gThumbnailOutOpen = 1;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (!ok) unlink(path.c_str());
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    gThumbnailOutOpen = 0;
    return ok;
}

// What a thumbnail leaves out: every text (unreadable at this size), the
// axes and the rotation-centre marker; the block is drawn as a solid so
// that its shape shows on the transparent background.
void ThumbnailSettings(qv::TIsometricDrawingSettings& settings)
{
    auto& flags = settings.fData.IsoFlags;
    for (const qv::TIsometricDrawingFlag f :
         {qv::isoFaceNumbers, qv::isoHoleNumbers, qv::isoHoleTexts, qv::isoItemNumbers, qv::isoAxis,
          qv::isoRotationCenter, qv::isoContinuousOrbit})
        flags.Exclude(f);
    flags.Include(qv::isoManifold);
}

int Thumbnail(const TThumbnailArgs& a)
{
    BoundThumbnail();
    struct stat st {};
    if (qv::DesignFileTypeOf(a.File) && stat(a.File.c_str(), &st) == 0 && st.st_size > kMaxThumbnailFileBytes) {
        std::fprintf(stderr, "QuorvaneViewer: \"%s\" is too large for a thumbnail\n", a.File.c_str());
        return 1;
    }
    const auto adjust = [](qv::TIsometricDrawingSettings& settings, qv::TManifold& manifold) {
        ThumbnailSettings(settings);
        if (!HolesWithinBudget(manifold)) manifold.FHoleList.Clear();
    };
    return WithView(
        a.File, "", {}, true,
        [&a](qv::TManifoldView& view) {
            view.SetViewSize(a.Size, a.Size);
            view.ResetView();
            const QImage image = RenderView(view, a.Size, a.Size, kDefaultSupersample, {0, 0, 0, 0});
            if (image.isNull()) return 1;
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
            if (!drawn) {
                std::fprintf(stderr, "QuorvaneViewer: \"%s\" has nothing to draw\n", a.File.c_str());
                return 1;
            }
            QByteArray png;
            QBuffer buffer(&png);
            if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || !WriteThumbnailFile(a.Out, png)) {
                std::fprintf(stderr, "QuorvaneViewer: could not write the thumbnail \"%s\"\n", a.Out.c_str());
                return 1;
            }
            return 0;
        },
        adjust);
}

bool ParseDump(const std::vector<std::string>& args, TDumpArgs& a)
{
    bool options = true;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (options && s == "--") options = false;
        else if (!options) {
            if (!a.File.empty()) return false;
            a.File = s;
        } else if (s == "--settings" && i + 1 < args.size()) a.Settings = args[++i];
        else if (s == "--groups" && i + 1 < args.size()) {
            a.HasGroups = true;
            a.Groups = SplitCodes(args[++i]);
        } else if (s == "--show-not-selected") a.ShowNotSelected = true;
        else if (!s.empty() && s[0] == '-') return false;
        else if (a.File.empty()) a.File = s;
        else return false;
    }
    return !a.File.empty() && (!a.ShowNotSelected || a.HasGroups);
}

struct TExportArgs {
    std::string Out, File, Settings;
};

bool ParseExport(const std::vector<std::string>& args, TExportArgs& a)
{
    if (args.size() < 2 || args[1].empty() || args[1][0] == '-') return false;
    a.Out = args[1];
    bool options = true;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (options && s == "--") options = false;
        else if (options && s == "--settings" && i + 1 < args.size()) a.Settings = args[++i];
        else if (options && !s.empty() && s[0] == '-') return false;
        else if (a.File.empty()) a.File = s;
        else return false;
    }
    return !a.File.empty();
}

int ExportModel(const TExportArgs& a)
{
    qv::TModelFormat format;
    if (!qv::ModelFormatOf(a.Out, format)) {
        std::fprintf(stderr, "QuorvaneViewer: %s\n", qv::NotAModelFileText(a.Out).c_str());
        return 1;
    }
    return WithView(a.File, a.Settings, {}, true, [&](qv::TManifoldView& view) {
        qv::ExportModel(*view.GLDummyCube1(), view.SC(), *view.Document(), a.Out, format);
        return 0;
    });
}

// The commands print their own messages, one line each; Qt's notes on
// the machine (such as a missing XDG_RUNTIME_DIR) would only add noise.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The window: program identity, the language (texts and number format), the main
// window with the command line's file, the event loop.
int RunWindow(int argc, char** argv, const std::vector<std::string>& args)
{
    // A design of ten thousand holes is a few hundred thousand small blocks
    // of memory. When it is closed, the C library would hand the freed top
    // of its heap back to the system, and the next design would have every
    // page cleared and mapped in again: five times the load itself. The
    // window keeps up to 128 MiB of freed memory for the next file.
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fputs("QuorvaneViewer: there is no display to open the window on; --render draws the view into a "
                   "picture without one\n",
                   stderr);
        return 1;
    }
    qv::IsViewer = true;
    qv::TViewerApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(qv::ProgramName));
    // Qt set the user's locale; texts and numbers follow the program's
    // language, English, whatever the user's environment says.
    setlocale(LC_ALL, "C.UTF-8");
    qv::UseLanguage(qv::DefaultCatalogueFolder());
    qv::TMainForm form(args);
    form.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before the program changes its own environment (the language of its
    // texts): the programs it starts get the user's.
    qv::KeepStartEnvironment();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].empty() || args[0][0] != '-') return RunWindow(argc, argv, args);
    if (args[0] == "--") return RunWindow(argc, argv, std::vector<std::string>(args.begin() + 1, args.end()));
    if (args.size() == 1 && args[0] == "--check-update") {
        const qv::TCheckUpdateOutcome outcome = qv::CheckUpdateCommand();
        std::printf("%s\n", outcome.Line.c_str());
        return std::fflush(stdout) == 0 ? outcome.ExitStatus : 1;
    }
    if (args[0] == "--thumbnail") {
        // No application object: no display, fonts or desktop services are
        // asked, and nothing but the design is read.
        TThumbnailArgs thumbnail;
        if (!ParseThumbnail(args, thumbnail)) return Usage();
        qInstallMessageHandler(KeepQtQuiet);
        try {
            return Thumbnail(thumbnail);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "QuorvaneViewer: %s\n", e.what());
            return 1;
        }
    }
    TPickArgs pick;
    const bool isPick = args[0] == "--pick";
    if (isPick && !ParsePick(args, pick)) {
        if (!pick.View.Error.empty()) std::fprintf(stderr, "QuorvaneViewer: %s\n", pick.View.Error.c_str());
        return Usage();
    }
    TDumpArgs dump;
    TRenderArgs render;
    TExportArgs exportArgs;
    const bool isExport = args[0] == "--export";
    if (isExport && !ParseExport(args, exportArgs)) return Usage();
    const bool isDump = !args.empty() && args[0] == "--dump-scene";
    const bool isRender = !args.empty() && args[0] == "--render";
    if (!isPick && !isExport && !(isDump && ParseDump(args, dump)) && !(isRender && ParseRender(args, render))) {
        if (!render.Error.empty()) std::fprintf(stderr, "QuorvaneViewer: %s\n", render.Error.c_str());
        return Usage();
    }

    // Text is measured through the font files; no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite*/ 0);
    qInstallMessageHandler(KeepQtQuiet);
    QGuiApplication app(argc, argv);
    try {
        if (isPick) return Pick(pick);
        if (isExport) return ExportModel(exportArgs);
        return isDump ? DumpScene(dump) : Render(render);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QuorvaneViewer: %s\n", e.what());
        return 1;
    }
}
