// Stands in for the Android class the player's "currentActivity" field is declared with.
package android.app;

public class Activity {}
