/* The least window: SDL's default renderer clearing and presenting at 60 frames a second
   until it is closed; it says on standard error when its first frame was presented (wall
   clock, microseconds). bench/resident_memory and bench/start_up measure the app beside it. */
#include <SDL.h>
#include <stdio.h>
#include <sys/time.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("trivial", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) {
        return 1;
    }
    int presented = 0;
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return 0;
            }
        }
        SDL_SetRenderDrawColor(renderer, 240, 235, 225, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (!presented) {
            struct timeval now;
            gettimeofday(&now, NULL);
            fprintf(stderr, "first frame presented at %lld us\n",
                    (long long)now.tv_sec * 1000000 + now.tv_usec);
            presented = 1;
        }
        SDL_Delay(16);
    }
}
