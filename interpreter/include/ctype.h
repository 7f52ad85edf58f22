/* Character classes. isalpha, toupper and the others are built into the interpreter;
   this header declares nothing more. */
