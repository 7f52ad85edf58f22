/* Debugger prompt in interactive mode (the script has no main): "La" on a file that an
   earlier loaded file includes reads the including file again; a second "2> file" and a
   lone "2>" close the error file (no descriptor of it stays open); ">&" after "2>"
   closes the error file first; a break point on an unknown function is refused. */
int base = 1;
