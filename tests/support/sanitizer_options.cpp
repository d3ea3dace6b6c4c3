// Sanitizer options of the test programs (they cannot take them from the
// test run's environment).
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
const char* __lsan_default_options() { return "suppressions=" VLM_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
const char* __tsan_default_options() { return "suppressions=" VLM_TSAN_SUPPRESSIONS " second_deadlock_stack=1"; }
}
