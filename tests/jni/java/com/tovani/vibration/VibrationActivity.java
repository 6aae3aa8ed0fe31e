// The vibration plug-in's activity: it exposes its vibration object in the field "vibration".
package com.tovani.vibration;

import jnitest.Recorder;

public class VibrationActivity extends android.app.Activity {
  static {
    Recorder.note("init VibrationActivity");
  }

  public Vibration vibration;

  public VibrationActivity(String name) {
    vibration = new Vibration(name);
  }
}
