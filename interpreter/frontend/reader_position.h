// Remembering and restoring the reading position of the current input (stream position
// and line), for callers that read a text again.
#pragma once

struct G__readposition {
  long filepos = 0;
  int line = 0;
};

G__readposition G__storereadposition();
void G__restorereadposition(const G__readposition& position);
