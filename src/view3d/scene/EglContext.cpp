/*
 * Creates a windowless OpenGL context through Mesa's surfaceless EGL platform and tears it down
 * again. The constructor gets the display, initializes it, binds desktop OpenGL and creates a
 * context with no config. The first failing step stops it with a sentence in fError, which leaves
 * IsValid false. The destructor undoes only the steps that succeeded, in reverse: it flushes the
 * scene cache group while current, releases the group, destroys the context, then terminates the
 * display.
 */
#include "view3d/scene/EglContext.h"

#include "view3d/scene/GLRender.h"
#include "view3d/scene/GLScene.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace qv {

namespace {

std::string EglErrorText(const char* what)
{
    char code[16];
    // eglGetError reports the calling thread's last EGL error, so this runs straight after the
    // failing call.
    std::snprintf(code, sizeof code, "0x%04X", unsigned(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
}

} // namespace

TEglContext::TEglContext()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fError = "EGL has no platform displays (eglGetPlatformDisplayEXT)";
        return;
    }
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) {
        fError = EglErrorText("no surfaceless EGL display");
        return;
    }
    fDisplay = dpy;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
        fError = EglErrorText("EGL could not be initialized");
        return;
    }
    fInitialized = true;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        fError = EglErrorText("EGL offers no desktop OpenGL");
        return;
    }
    // The renderer uses the fixed-function pipeline: a compatibility profile.
    const EGLint attribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    // No config and no surface: the context draws only into framebuffer objects.
    EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (ctx == EGL_NO_CONTEXT) {
        fError = EglErrorText("no OpenGL context could be created");
        return;
    }
    fContext = ctx;
    fGroup = scene::cache::RegisterGroup();
}

TEglContext::~TEglContext()
{
    if (fContext) {
        // Deleting the pending lists and buffers needs the context current. Otherwise they are
        // only dropped from the cache with the group.
        if (MakeCurrent()) scene::FlushCache(fGroup);
        DoneCurrent();
        // The context's lists and textures go with it.
        scene::cache::ReleaseGroup(fGroup);
        eglDestroyContext(fDisplay, fContext);
    }
    if (fInitialized) eglTerminate(fDisplay);
}

bool TEglContext::MakeCurrent()
{
    return fContext && eglMakeCurrent(fDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, fContext);
}

void TEglContext::DoneCurrent()
{
    if (fDisplay) eglMakeCurrent(fDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace qv
