#pragma once
// The order Qt's event queue gives between a thread that posts a call and
// the thread that runs it, told to ThreadSanitizer. Qt's own locks are not
// instrumented, so a build with the thread checker would otherwise read every
// value handed over through a queued call as a race. The poster releases
// before posting; the call acquires first thing, before it reads what it was
// given. Nothing is left of it outside such a build.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vlm::handoff {

#if defined(__SANITIZE_THREAD__)
// One channel for every queue: a little more order than Qt gives, never less.
inline char g_channel;
inline void release() { __tsan_release(&g_channel); }
inline void acquire() { __tsan_acquire(&g_channel); }
#else
inline void release() {}
inline void acquire() {}
#endif

}  // namespace vlm::handoff
