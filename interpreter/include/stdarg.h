/* Variable arguments. va_start, va_arg and va_end are built into the interpreter: a
   va_list variable designates the arguments of the running function. */
typedef void* va_list;
