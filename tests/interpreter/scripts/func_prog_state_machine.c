/* A state machine: a traffic light driven by timed ticks and a pedestrian button, with the
   transitions table-driven. */
#include <stdio.h>

enum { RED, GREEN, YELLOW, WALK };

/* This table and durations are indexed by the enum values, so their order must follow the enum. */
const char* names[4] = {"RED", "GREEN", "YELLOW", "WALK"};
int durations[4] = {3, 4, 1, 2};

/* The button counts only when leaving RED; in the other states it is ignored and stays pending in
   main. */
int next_state(int state, int button) {
  switch (state) {
    case RED: return button ? WALK : GREEN;
    case GREEN: return YELLOW;
    case YELLOW: return RED;
    case WALK: return GREEN;
  }
  return RED;
}

int main() {
  int state = RED, timer = 0, tick, button = 0, changes = 0;
  int visits[4] = {0, 0, 0, 0};
  for (tick = 0; tick < 30; tick++) {
    /* A press is held until WALK is chosen: the one at tick 5 falls in GREEN and is served at tick
       10, when the next RED ends. */
    if (tick == 5 || tick == 17) button = 1;
    visits[state]++;
    if (++timer >= durations[state]) {
      int next = next_state(state, button);
      if (next == WALK) button = 0;
      printf("t=%2d %s -> %s\n", tick, names[state], names[next]);
      state = next;
      timer = 0;
      changes++;
    }
  }
  printf("changes=%d red=%d green=%d yellow=%d walk=%d\n", changes, visits[RED], visits[GREEN], visits[YELLOW],
         visits[WALK]);
  return 0;
}
