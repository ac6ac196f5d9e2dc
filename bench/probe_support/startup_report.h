#pragma once

// For the start-up probes, called on the first event-loop tick that counts as "started": reports
// that moment ("ready_ns"), lets the process idle for a second so that start-up work in the
// background settles, reports its resident memory then ("idle_rss_kib") and ends the event loop.
// Started with "--idle-cpu-seconds N", the probe then idles N seconds more, untouched, and
// reports the processor time all its threads took meanwhile as a share of one core
// ("idle_cpu_percent") before it ends.
void report_started_then_idle_memory();
