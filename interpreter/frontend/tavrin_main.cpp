// The console interpreter: a thin layer over the core library.
extern "C" int G__main(int argc, char** argv);

int main(int argc, char** argv) { return G__main(argc, argv); }
