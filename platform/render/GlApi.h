#pragma once

// OpenGL 3.3 core entry points, dispatched by glvnd's libOpenGL to whichever context is current
// (the SDL window's or the off-screen EGL one). Only platform/render and the painting passes on
// OpenGL (minigames/painting/gl) include this.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
