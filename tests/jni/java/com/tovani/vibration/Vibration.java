// The vibration plug-in's object: one overload per call the game makes, each recorded with the
// Java types it was reached with.
package com.tovani.vibration;

import java.util.Arrays;
import jnitest.Recorder;

public class Vibration {
  private final String name;

  public Vibration(String name) {
    this.name = name;
  }

  public void vibrate() {
    Recorder.note(name + ": vibrate()");
    Recorder.failIfAsked();
  }

  public void vibrate(long milliseconds) {
    Recorder.note(name + ": vibrate(long " + milliseconds + ")");
    Recorder.failIfAsked();
  }

  public void vibrate(long[] pattern, int repeat) {
    Recorder.note(name + ": vibrate(long[] " + Arrays.toString(pattern) + ", int " + repeat + ")");
    Recorder.failIfAsked();
  }

  public boolean hasVibrator() {
    Recorder.note(name + ": hasVibrator()");
    Recorder.failIfAsked();
    return Recorder.hasVibrator;
  }

  public void cancel() {
    Recorder.note(name + ": cancel()");
    Recorder.failIfAsked();
  }
}
