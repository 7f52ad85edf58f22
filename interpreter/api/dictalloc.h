// The memory compiled code of a loaded library allocates, known to the block registry: the
// library's calls of malloc, calloc, realloc, free, strdup, strndup, posix_memalign,
// aligned_alloc and of operator new and delete (plain, sized and nothrow forms) are sent
// through the interpreter, which records each block made (G__BLOCK_COMPILED, its exact size)
// and forgets it when the library releases it. Scripts then read and write what compiled
// code hands them within the blocks it allocated, and no further. Memory of the script that
// the library releases goes back through the registry, as the script's own free and delete
// do.
#pragma once

// Sends the library's allocation calls through the interpreter (the library was just opened
// with dlopen; its handle). Only the library's own calls: memory the C library allocates
// for itself (getline, asprintf...) and allocations made before this call (by the library's
// static constructors) stay unknown, as do those of other threads.
void G__hookcompiledallocations(void* handle);
