#!/usr/bin/env bash
# Every benchmark in turn, each printing its own figures (about 35 minutes).
# Usage: bench/run_all.sh
set -euo pipefail
here=$(dirname "$0")
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
bash "$here/throughput.sh"
bash "$here/instructions.sh"
bash "$here/cpu_playing.sh"
bash "$here/gpu_threads.sh"
bash "$here/cpu_desktop.sh"
bash "$here/window_timing.sh"
bash "$here/dos_frame_budget.sh"
bash "$here/dos_table_build.sh"
bash "$here/inspector.sh"
bash "$here/web_page.sh"
bash "$here/signal_exit.sh"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
