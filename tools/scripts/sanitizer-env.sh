# Sanitizer settings for a build-sanitize/ build: sourced by tools/scripts/test-sanitized, and
# by hand before running one of its executables (`source tools/scripts/sanitizer-env.sh`).
velandoria_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")/../sanitizers" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$velandoria_sanitizers/ubsan.supp"
export LSAN_OPTIONS="suppressions=$velandoria_sanitizers/lsan.supp:print_suppressions=0"
unset velandoria_sanitizers
