// Prints the platform runtime's default text forms that ValueTextTest expects.
// mcs ValueText.cs && mono ValueText.exe
using System;
using System.Globalization;

class ValueText {
  static void Main() {
    CultureInfo.CurrentCulture = CultureInfo.InvariantCulture;
    float[] floats = {0.1f, 2.2f, 1f / 3f, 100f, 1234567f, 12345678f, 123456789f, 1e-5f, 0.00001234f,
                      0.0001f, -1.5f, -0.0f, 3.14159265f, float.NaN, float.PositiveInfinity,
                      float.NegativeInfinity};
    foreach (var f in floats) Console.WriteLine(f.ToString());
    double[] doubles = {1.0 / 3.0, 123456789012345678.0};
    foreach (var d in doubles) Console.WriteLine(d.ToString());
    // Vectors print their components with "F2".
    float[] components = {1f, -2.5f, 0.125f, 2f, 3f, 2.675f, -0.001f, 999.995f, 12345678f, 0.005f};
    foreach (var f in components) Console.WriteLine(f.ToString("F2"));
    Console.WriteLine(true.ToString());
    Console.WriteLine(false.ToString());
  }
}
