/* Preloaded (LD_PRELOAD) into a program that draws through SDL2, so that its frame rate counts
 * only finished frames: before each frame is presented (SDL_GL_SwapWindow, or SDL_RenderPresent
 * for SDL's own renderer, whose batched drawing is flushed first) the drawing is finished with
 * glFinish. Frames are counted for FRAME_SHIM_SECONDS (10) after FRAME_SHIM_WARMUP seconds (1)
 * from the first frame; then "<frames> <seconds>" is written to FRAME_SHIM_OUT (stdout if unset)
 * and the program ends.
 * Built by scripts/bench-sprites: cc -O2 -shared -fPIC finished_frames_shim.c -o shim.so -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double setting(const char* name, double otherwise)
{
    const char* text = getenv(name);
    return text ? atof(text) : otherwise;
}

static void* next(const char* name)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "finished-frames shim: %s not found\n", name);
        _exit(2);
    }
    return f;
}

/* Finishes the current context's drawing; counts the frame and, once enough are counted,
 * reports and ends the program. */
static void finishFrame(void)
{
    static void (*glFinishFn)(void);
    static double warmup, seconds, first, start;
    static long frames;
    if (!glFinishFn) {
        warmup = setting("FRAME_SHIM_WARMUP", 1);
        seconds = setting("FRAME_SHIM_SECONDS", 10);
        void* (*getProc)(const char*) = (void* (*)(const char*))next("SDL_GL_GetProcAddress");
        glFinishFn = (void (*)(void))getProc("glFinish");
        if (!glFinishFn) {
            fprintf(stderr, "finished-frames shim: no glFinish\n");
            _exit(2);
        }
    }
    glFinishFn();

    const double t = now();
    if (first == 0) first = t;
    if (start == 0) {
        if (t - first >= warmup) start = t;
        return;
    }
    ++frames;
    if (t - start < seconds) return;
    const char* path = getenv("FRAME_SHIM_OUT");
    FILE* out = path ? fopen(path, "w") : stdout;
    if (out) {
        fprintf(out, "%ld %.6f\n", frames, t - start);
        fclose(out);
    }
    _exit(0);
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))next("SDL_GL_SwapWindow");
    finishFrame();
    real(window);
}

void SDL_RenderPresent(void* renderer)
{
    static void (*real)(void*);
    static int (*flush)(void*);
    if (!real) {
        real = (void (*)(void*))next("SDL_RenderPresent");
        flush = (int (*)(void*))next("SDL_RenderFlush");
    }
    flush(renderer);
    finishFrame();
    real(renderer);
}
