// What the Java side saw, in order: class initialisations and every call on a vibration object.
package jnitest;

import java.util.ArrayList;
import java.util.List;

public final class Recorder {
  private static final List<String> lines = new ArrayList<>();
  // What hasVibrator() answers.
  public static boolean hasVibrator = true;
  // When set, every call on a vibration object throws an IllegalStateException with this message
  // (after being noted).
  public static String failWith = null;

  public static void failIfAsked() {
    if (failWith != null) throw new IllegalStateException(failWith);
  }

  public static synchronized void note(String line) {
    lines.add(line);
  }

  // Every line since the last call, one a line.
  public static synchronized String take() {
    String all = String.join("\n", lines);
    lines.clear();
    return all;
  }

  private Recorder() {}
}
