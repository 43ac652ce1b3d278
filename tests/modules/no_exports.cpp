// A loadable module that is not an in-process server: it exports none of the four entry points.

extern "C" __attribute__((visibility("default"))) int DdcTestNotAServer() {
  return 0;
}
