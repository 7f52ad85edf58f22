// Script security levels: the mask parser and the violation reporter.
#pragma once

int G__parsesecuritylevel(const char* text);
int G__reportsecurityviolation(long bits);
