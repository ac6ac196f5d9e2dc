#pragma once

// For the start-up probes, called on the first event-loop tick that counts as "started": reports
// that moment ("ready_ns"), lets the process idle for a second so that start-up work in the
// background settles, reports its resident memory then ("idle_rss_kib") and ends the event loop.
void report_started_then_idle_memory();
