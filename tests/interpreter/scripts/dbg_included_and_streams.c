/* Debugger prompt in interactive mode (the script has no main): "La" on a file that an
   earlier loaded file includes reads the including file again; "2>" alone closes the
   error file (no descriptor of it stays open); ">&" after "2>" closes the error file
   first; a break point on an unknown function is refused. */
int base = 1;
