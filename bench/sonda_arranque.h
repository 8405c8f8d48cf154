#pragma once

class QWidget;

// Start-up probe for the measuring harness: once `alvo` has been painted for the first time,
// prints "primeira_pintura_ns=<CLOCK_REALTIME ns>" and "cpu_ns=<the process CPU time so far>",
// then one second later "rss_kb=<VmRSS>",
// and quits the event loop.
void instalar_sonda_arranque(QWidget* alvo);
