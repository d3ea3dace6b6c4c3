/*
 * Routes system messages to the closing asker once a close is asked, otherwise to the installed
 * hook, or else to standard error.
 */
#include "platform/system_message.h"

#include "platform/asker.h"

#include <cstdio>
#include <mutex>

namespace vlm {
namespace {
std::mutex g_mutex;
SystemMessageHook g_hook;
}  // namespace

void showSystemMessage(const std::string& caption, const std::string& text, SystemIcon icon) {
    // Once a close was asked no box shows: the closing asker notes the text.
    if (closeAsked()) {
        currentAsker().tell(caption, text);
        return;
    }
    SystemMessageHook hook;
    {
        std::lock_guard lock(g_mutex);
        // The hook is copied under the lock and called outside it, so a hook may set another hook
        // or show a message without blocking on the mutex.
        hook = g_hook;
    }
    if (hook) {
        hook(caption, text, icon);
        return;
    }
    std::fprintf(stderr, "velmora2: %s: %s\n", caption.c_str(), text.c_str());
}

void setSystemMessageHook(SystemMessageHook hook) {
    std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

void showInternalError(const std::string& source, const std::string& line) {
    showSystemMessage("Error", "Internal Error in " + source + " line " + line + "!");
}

}  // namespace vlm
