// OpenGL ES extension functions that Mesa's libGLESv1_CM does not export: the engine defines
// them under their usual names and forwards each to the entry point fetched from the driver
// on first use (a context must be current then). Include this instead of <GLES/glext.h>
// wherever one of them is called.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

// The list: return type, name, parameters, argument names.
#define ZT_GL_EXTENSION_FUNCTIONS(X)                                                                              \
    X(GLboolean, glIsRenderbufferOES, (GLuint renderbuffer), (renderbuffer))                                      \
    X(void, glBindRenderbufferOES, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                  \
    X(void, glDeleteRenderbuffersOES, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))               \
    X(void, glGenRenderbuffersOES, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                        \
    X(void, glRenderbufferStorageOES, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),      \
      (target, internalformat, width, height))                                                                    \
    X(void, glGetRenderbufferParameterivOES, (GLenum target, GLenum pname, GLint* params), (target, pname, params)) \
    X(GLboolean, glIsFramebufferOES, (GLuint framebuffer), (framebuffer))                                         \
    X(void, glBindFramebufferOES, (GLenum target, GLuint framebuffer), (target, framebuffer))                     \
    X(void, glDeleteFramebuffersOES, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                  \
    X(void, glGenFramebuffersOES, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                           \
    X(GLenum, glCheckFramebufferStatusOES, (GLenum target), (target))                                             \
    X(void, glFramebufferRenderbufferOES,                                                                         \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                         \
      (target, attachment, renderbuffertarget, renderbuffer))                                                     \
    X(void, glFramebufferTexture2DOES,                                                                            \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                          \
      (target, attachment, textarget, texture, level))                                                            \
    X(void, glGetFramebufferAttachmentParameterivOES,                                                             \
      (GLenum target, GLenum attachment, GLenum pname, GLint* params), (target, attachment, pname, params))       \
    X(void, glGenerateMipmapOES, (GLenum target), (target))                                                       \
    X(void, glDiscardFramebufferEXT, (GLenum target, GLsizei numAttachments, const GLenum* attachments),          \
      (target, numAttachments, attachments))

// Expands one list entry into a C prototype with the GL_API and GL_APIENTRY markers, so these
// declarations carry the same linkage and calling convention as the wrappers defined from the same
// list; the argument list is not used here. Parameters must be written with names, because the
// definitions forward them through the argument list, and must stay parenthesised, since the same
// text also forms the function-pointer type.
#define ZT_GL_DECLARE_EXTENSION(ret, name, params, args) GL_API ret GL_APIENTRY name params;
extern "C" {
// Wrapped in extern "C" so the names stay unmangled and agree with the C declarations of
// <GLES/glext.h> and with the wrappers, which are also defined extern "C". Adding a function takes
// one new entry in the list: its declaration here and its forwarding definition both come from
// that entry, so return type, parameters and argument names are written once and cannot drift
// apart.
ZT_GL_EXTENSION_FUNCTIONS(ZT_GL_DECLARE_EXTENSION)
}
#undef ZT_GL_DECLARE_EXTENSION

