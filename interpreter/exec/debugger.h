// The debugger as the front end uses it: the debug condition, the pause prompt, the hooks
// of the character reader (end of file, break lines, source echo) and the last-error
// cursor. The full command set comes with the debugger itself.
#pragma once

int G__setdebugcond();
int G__pause();
int G__process_cmd(const char* command);
void G__eofreached();
void G__breakatline();
void G__echosourcechar(int c);
void G__decechoskip();
void G__storelasterror();
void G__p2f_void_void(void (*routine)());
int G__setbreakpoint(const char* linetext, const char* filetext);
