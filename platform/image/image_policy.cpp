#include "platform/image/image_policy.h"

#include <Magick++.h>

#include <atomic>
#include <mutex>

#include <dlfcn.h>

namespace vlm::image {

namespace {

// Every coder off, then back on only those of the picture types. Delegates
// are external programs (ghostscript, dcraw, ...) started with a command
// line: none may run.
constexpr const char* kPolicy = R"(<policymap>
  <policy domain="delegate" rights="none" pattern="*"/>
  <policy domain="path" rights="none" pattern="@*"/>
  <policy domain="coder" rights="none" pattern="*"/>
  <policy domain="coder" rights="read|write" pattern="{BMP,BMP2,BMP3,GIF,GIF87,JPEG,JPG,PNG,PNG8,PNG24,PNG32,PNG00,PNG48,PNG64,MNG,JNG,ICO,ICON,CUR,TIFF,TIF,TIFF64,PTIF,TGA,VDA,ICB,VST,PCX,WBMP,WMF,JP2,J2K,J2C,JPC,JPT,PGX,PNM,PGM,PPM,PBM,PAM,PFM,SUN,RAS,JBIG,JBG,BIE}"/>
</policymap>)";

bool setUp() {
    Magick::InitializeMagick(nullptr);
    MagickCore::ExceptionInfo* e = MagickCore::AcquireExceptionInfo();
    const bool ok = MagickCore::SetMagickSecurityPolicy(kPolicy, e) == MagickCore::MagickTrue;
    MagickCore::DestroyExceptionInfo(e);
    using namespace MagickCore;
    SetMagickResourceLimit(WidthResource, kMaxSide);
    SetMagickResourceLimit(HeightResource, kMaxSide);
    SetMagickResourceLimit(AreaResource, kMaxPixels);
    SetMagickResourceLimit(MemoryResource, 1024ull * 1024 * 1024);
    SetMagickResourceLimit(MapResource, 2048ull * 1024 * 1024);
    SetMagickResourceLimit(DiskResource, 0);
    SetMagickResourceLimit(ListLengthResource, 64);
    return ok;
}

}  // namespace

namespace {
std::atomic<bool> g_setUp{false};
}  // namespace

bool EnsureImageKit() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = setUp();
        g_setUp = true;
    });
    return ok;
}

void ShutdownImageKit() {
    if (!g_setUp.exchange(false)) return;
    Magick::TerminateMagick();
    // The OpenMP runtime ImageMagick brought in keeps its idle workers until
    // the process ends; a hard pause ends the calling thread's pool now. It
    // is looked up, not linked: the runtime is ImageMagick's (libgomp), the
    // one entry point exists from OpenMP 5.0, and a build without it skips this.
    using PauseAll = int (*)(int);
    constexpr int kOmpPauseHard = 2;
    if (auto pause = reinterpret_cast<PauseAll>(::dlsym(RTLD_DEFAULT, "omp_pause_resource_all"))) pause(kOmpPauseHard);
}

}  // namespace vlm::image
