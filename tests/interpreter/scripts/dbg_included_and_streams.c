/* Debugger prompt in interactive mode (the script has no main): "La" on a file that an
   earlier loaded file includes reads the including file again; "2>" alone closes the
   error file, so that what it caught can be read; ">&" after "2>" closes the error file
   first; a break point on an unknown function is refused. */
int base = 1;
