#pragma once

/// Creates the application, hands it its first scene (the splash screen) and runs it with these command-line options
/// (those of `kestravane --help`); returns the exit status. Whoever calls it has set up the host first: the desktop
/// host for the executable, the Java VM's for the shared library.
int runKestravane(int argc, char** argv);
