#!/bin/sh
# Runs a GL test program on the current display, or on a private virtual one (Xvfb with Mesa)
# when there is none. Without xvfb-run the program runs as is and skips what needs a context.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    # A random first server number keeps parallel runs from racing for the same display.
    start=$(( $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 400 + 100 ))
    exec xvfb-run -a -n "$start" -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
fi
exec "$@"
