// Fault signals: floating-point and segmentation faults are reported in French with the
// file and line, then the process ends. The interrupt key keeps its default action until
// the debugger can take it.
#pragma once

// Installs the fault handlers as the count of -E options asks (none, one, two or more).
void G__installsignalhandlers();
void G__fpehandler(int signal);
void G__segvhandler(int signal);
void G__caughtsignal(int signal);
