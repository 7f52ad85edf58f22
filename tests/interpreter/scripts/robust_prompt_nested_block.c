/* A pause inside a block typed at the prompt, then a block that fails fatally there: the
   outer block's file is not closed twice, and the run ends as failed. */
int x;
