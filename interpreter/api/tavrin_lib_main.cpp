// The shared library libtavrin.so: the whole core, exported. Nothing else lives here.
