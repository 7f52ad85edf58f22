/* Diagnostics: assert is built into the interpreter; this header declares nothing more. */
