// The player class: its static field "currentActivity" holds the running activity.
package com.tovani.skyvolley;

import com.tovani.vibration.VibrationActivity;
import jnitest.Recorder;

public class GamePlayer {
  public static android.app.Activity currentActivity;

  static {
    Recorder.note("init GamePlayer");
    currentActivity = new VibrationActivity("first");
  }

  // Puts another activity in place, to show that the game keeps the first one's object.
  public static void replaceActivity(String name) {
    currentActivity = new VibrationActivity(name);
  }
}
