# The project's version: the native build's project(), ddhost --version and the package read it
# from here, and so does the Windows cross build, which is a project of its own.
set(DDC_VERSION 1.4.188)
