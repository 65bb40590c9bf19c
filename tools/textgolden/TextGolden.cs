// Prints the golden rows of tests/platform/text/*Test.cpp from the platform's own formatter.
// Build and run on Debian's mono (mono-mcs, mono-runtime):
//   mcs -r:System.Numerics.dll TextGolden.cs && mono TextGolden.exe > golden.txt
// Paste the sections into the tables of the tests; CI needs no mono.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Numerics;
using System.Text;

static class TextGolden {
  static readonly CultureInfo Inv = CultureInfo.InvariantCulture;
  static readonly CultureInfo US = new CultureInfo("en-US");

  static string Q(string s) {
    if (s == null) return "nullptr";
    var sb = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') sb.Append('\\').Append(c);
      else if (c == '\n') sb.Append("\\n");
      else if (c == '\t') sb.Append("\\t");
      else if (c < 0x20 || c > 0x7E) sb.Append("\\u").Append(((int)c).ToString("X4"));
      else sb.Append(c);
    }
    // A hex escape must not swallow the next character.
    return sb.Append('"').ToString();
  }

  static string Dbl(double d) {
    if (double.IsNaN(d)) return "kNaN";
    if (double.IsPositiveInfinity(d)) return "kInf";
    if (double.IsNegativeInfinity(d)) return "-kInf";
    if (d == double.MaxValue) return "DBL_MAX";
    if (d == double.Epsilon) return "kDenormMin";
    if (d == 0 && 1 / d < 0) return "-0.0";
    string r = d.ToString("R", Inv);
    if (r.IndexOf('.') < 0 && r.IndexOf('E') < 0) r += ".0";
    return r;
  }

  static string Flt(float f) {
    if (float.IsNaN(f)) return "kNaNf";
    if (float.IsPositiveInfinity(f)) return "kInff";
    if (float.IsNegativeInfinity(f)) return "-kInff";
    if (f == float.MaxValue) return "FLT_MAX";
    string r = f.ToString("R", Inv);
    if (r.IndexOf('.') < 0 && r.IndexOf('E') < 0) r += ".0";
    return r + "f";
  }

  // Numeric formats: one row per (input, format, culture).
  static void Row(string input, Func<string, CultureInfo, string> f, string fmt, CultureInfo c) {
    string expected;
    try { expected = Q(f(fmt, c)); } catch (FormatException) { expected = "kThrows"; }
    Console.WriteLine("    {{{0}, {1}, {2}, {3}}},", input, Q(fmt), c == US ? "kUS" : "kInv", expected);
  }

  static void D(double v, CultureInfo c, params string[] fmts) {
    foreach (var f in fmts) Row("D(" + Dbl(v) + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void F(float v, CultureInfo c, params string[] fmts) {
    foreach (var f in fmts) Row("F(" + Flt(v) + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void I(int v, CultureInfo c, params string[] fmts) {
    foreach (var f in fmts) Row("I32(" + (v == int.MinValue ? "INT32_MIN" : v.ToString(Inv)) + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void L(long v, CultureInfo c, params string[] fmts) {
    string lit = v == long.MinValue ? "INT64_MIN" : v == long.MaxValue ? "INT64_MAX" : v.ToString(Inv) + "LL";
    foreach (var f in fmts) Row("I64(" + lit + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void U(ulong v, CultureInfo c, params string[] fmts) {
    string lit = v == ulong.MaxValue ? "UINT64_MAX" : v.ToString(Inv) + "ULL";
    foreach (var f in fmts) Row("U64(" + lit + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void S8(sbyte v, CultureInfo c, params string[] fmts) {
    foreach (var f in fmts) Row("I8(" + v.ToString(Inv) + ")", (x, cu) => v.ToString(x, cu), f, c);
  }
  static void B(string digits, CultureInfo c, params string[] fmts) {
    var v = BigInteger.Parse(digits, Inv);
    string lit = digits.Length > 40 ? "kHuge" : Q(digits);
    foreach (var f in fmts) Row("Big(" + lit + ")", (x, cu) => v.ToString(x, cu), f, c);
  }

  static void Numbers() {
    Console.WriteLine("// numeric formats");
    D(2.675, Inv, "F2", "0.00");
    D(0.125, Inv, "F2");
    D(2.5, Inv, "0", "N0", "F0");
    D(3.5, Inv, "0");
    D(-2.5, Inv, "0");
    D(0.5, Inv, "F0", "#.###");
    D(0.1, Inv, "0%", "P", "R");
    D(0.1, US, "P");
    D(0, Inv, "#.###", "G", "E4");
    D(12345, US, "#,#");
    D(1234567.891, Inv, "#,0.00", "N", "N0", "#,#", "C");
    D(-1234.5, US, "N", "C", "P1");
    D(Math.PI, Inv, "", "G", "G5", "G16", "G17", "R", "E", "E14", "E16", "e3", "E0", "F20", "0.000", "00.0000000000000000000");
    D(0.1 + 0.2, Inv, "G", "R", "E16", "F4");
    D(1e23, Inv, "G", "R", "E4", "F0");
    D(1e15, Inv, "G");
    D(123456789012345.0, Inv, "G");
    D(1e-5, Inv, "G");
    D(0.0001, Inv, "G");
    D(0.0001234, Inv, "G", "E2");
    D(1234567890123455.0, Inv, "F4", "G16", "E16");
    D(1.2345499999999998, Inv, "E4", "G5", "0.0000");
    D(1.5e-7, Inv, "F4", "G", "E16");
    D(-0.0, Inv, "G", "F2");
    D(-0.001, Inv, "F2", "0.00", "#.##", "0.0;(0.0);zero");
    D(-0.05, Inv, "#.#");
    D(-0.5, Inv, "#");
    D(-5, Inv, "#.#", "0;(0)", "#;;zero");
    D(double.NaN, Inv, "G", "F2", "0.00");
    D(double.PositiveInfinity, Inv, "G", "E4");
    D(double.NegativeInfinity, Inv, "N0");
    D(double.MaxValue, Inv, "G", "R");
    D(double.Epsilon, Inv, "G", "R");
    D(1, Inv, "#;(#);zero", "0.0\\%", "'abc'0.0\"q\"", "F005", "D", "X", "Q", "F2x", " ");
    D(-1, Inv, "#;(#);zero");
    D(1234.5, Inv, "#,##0.00;;", "0.00e+00", "0.00E0", "0.0\u2030", "#0.##", "00000", "#,##0.0,");
    D(0.001234, Inv, "##0.0E-000", "0.###E+0");
    D(1.25, Inv, "#.#", "0.0");
    D(1.35, Inv, "0.0");
    D(1e100, Inv, "E4", "e", "#,#");
    D(-12.5, Inv, "E2");
    D(5.5, Inv, "g", "r", "n", "f");
    D(1e20, Inv, "g");

    F(1.0004999f, Inv, "#.###", "G", "R", "G8", "E4");
    F((float)Math.PI, Inv, "G", "R", "G15", "E14", "F4", "F10");
    F(16777216f, Inv, "G", "F4", "#.###");
    F(0.1f, Inv, "R", "E8", "#.###");
    F(1234567f, Inv, "G");
    F(12345678f, Inv, "G", "N0");
    F(12.345f, Inv, "#.###");
    F(1.234567f, Inv, "#.###");
    F(float.MaxValue, Inv, "G", "R");
    F(1e-5f, Inv, "G");

    I(12345, US, "#,#", "N0");
    I(0, US, "#,#", "0", "D3");
    I(-5, Inv, "#.#");
    I(5, Inv, "00", "F2x", "", "N100", "X2y", "f", "n", "E2e");
    I(1234, Inv, "0.000", "#,##0.00");
    I(-1234, Inv, "D6", "G", "N1");
    I(255, Inv, "X4", "x");
    I(-1, Inv, "x", "X8");
    I(12345, Inv, "G3", "P1", "E", "R", "C");
    I(1234567, Inv, "#,,", "#,##0,", "0,0");
    I(int.MinValue, Inv, "D", "N0", "X");
    L(long.MinValue, Inv, "N0", "D", "X");
    L(long.MaxValue, Inv, "0.0", "G", "G5", "E4");
    L(-1, Inv, "x");
    U(ulong.MaxValue, Inv, "E4", "#,#", "F2", "G", "X");
    U(1000, US, "#,#");
    S8(-1, Inv, "X");

    B("999995", Inv, "E4", "e2", "E", "N0", "F2", "G", "G4", "D8", "R", "#,#", "0.00");
    B("12345678", Inv, "E4");
    B("999994999", Inv, "E4");
    B("0", Inv, "E4", "G", "#,#", "0.0");
    B("-999995", Inv, "E4", "N0", "G");
    B("1" + new string('0', 400), Inv, "E4", "e2");
    B("18446744073709551615", US, "E4", "N0", "#,#");
    B("123456789012345678901234567890", Inv, "E4", "N0", "F2", "G");
    Console.WriteLine();
  }

  class Arg {
    public string Cpp; public object Value;
    public Arg(string cpp, object value) { Cpp = cpp; Value = value; }
  }

  static void Composite(string format, CultureInfo c, params Arg[] args) {
    var objs = new object[args.Length];
    var cpp = new List<string>();
    for (int i = 0; i < args.Length; i++) { objs[i] = args[i].Value; cpp.Add(args[i].Cpp); }
    string expected, error = "kNone";
    try { expected = Q(String.Format(c, format, objs)); }
    catch (FormatException e) { expected = Q(e.Message); error = "kFormat"; }
    Console.WriteLine("    {{{0}, {{{1}}}, {2}, {3}, {4}}},", Q(format), String.Join(", ", cpp), c == US ? "kUS" : "kInv", error, expected);
  }

  static void Composites() {
    Console.WriteLine("// composite formats");
    var i42 = new Arg("42", 42);
    var i5 = new Arg("5", 5);
    Composite("{0}", Inv, i42);
    Composite("[{0,6}][{0,-6}]", Inv, i42);
    Composite("{0:0.000}", Inv, new Arg("1.5", 1.5));
    Composite("{0,6:#.#}", Inv, new Arg("1.25", 1.25));
    Composite("{0,6:#.#} {1}", Inv, new Arg("\"1.235\"", "1.235"), new Arg("\"M\"", "M"));
    Composite("{0,-8:F1}|{1,8:N0}|", US, new Arg("2.25", 2.25), new Arg("1234567", 1234567));
    Composite("{{}} {{{0}}}", Inv, i5);
    Composite("[{0}][{1}][{2}][{3}][{4:0.0}]", Inv, new Arg("true", true), new Arg("nullptr", null), new Arg("'c'", 'c'), new Arg("\"str\"", "str"), new Arg("\"1.5\"", "1.5"));
    Composite("{0}|{1}|{2}", Inv, new Arg("1.0f / 3.0f", 1.0f / 3.0f), new Arg("1.0 / 3.0", 1.0 / 3.0), new Arg("0.1 + 0.2", 0.1 + 0.2));
    Composite("{0} {1}", Inv, new Arg("static_cast<uint8_t>(200)", (byte)200), new Arg("static_cast<int16_t>(-300)", (short)-300));
    Composite("{1}", Inv, i5);
    Composite("{0} {1}", Inv, i5);
    Composite("{0", Inv, i5);
    Composite("}", Inv, i5);
    Composite("{a}", Inv, i5);
    Composite("{ 0}", Inv, i5);
    Composite("{-1}", Inv, i5);
    Composite("{0,x}", Inv, i5);
    Composite("{0,-}", Inv, i5);
    Composite("{0:}|{0 }|{0, 3}|{0 ,3}|{0,3 }|{0:x }|", Inv, new Arg("10", 10));
    Composite("{0:{{}", Inv, i5);
    Composite("{0:0}}}", Inv, i5);
    Composite("{0:0}}.0}", Inv, i5);
    Composite("{0}}}x", Inv, i5);
    Composite("{0}}", Inv, i5);
    Composite("{{0}", Inv, i5);
    Composite("{1000000}", Inv, i5);
    Composite("{0,10000000}", Inv, i5);
    Composite("{0:D}", Inv, new Arg("5.5", 5.5));
    Composite("{0,4}|{1,-3}|", Inv, new Arg("\"\\u00E9\"", "\u00E9"), new Arg("\"\\u00A4\"", "\u00A4"));
    var span = new Arg("Engine::TimeSpan::FromSeconds(65)", TimeSpan.FromSeconds(65));
    Composite("{0}|{0:c}|{0:mm\\:ss}|{0,10}|{0:g}", Inv, span);
    Composite("{0:m}", Inv, span);
    Console.WriteLine();
  }

  static void Spans() {
    Console.WriteLine("// time spans: ticks, days, hours, minutes, seconds, ms, total hours, total minutes, total seconds, c, g, G, days format, hours format, seconds format");
    var spans = new TimeSpan[] {
      TimeSpan.FromSeconds(-425), new TimeSpan(2, 30, 0), new TimeSpan(-1, 0, 0, 0), TimeSpan.FromSeconds(59),
      new TimeSpan(3, 40, 0), new TimeSpan(2, 5, 0, 0), TimeSpan.FromSeconds(1.2345678), new TimeSpan(-1),
      new TimeSpan(-3, -2, -1), TimeSpan.FromSeconds(7 * 60 + 5), TimeSpan.MaxValue, TimeSpan.MinValue };
    foreach (var t in spans) {
      Console.WriteLine("    {{{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}}},",
        t.Ticks == long.MinValue ? "INT64_MIN" : t.Ticks.ToString(Inv) + "LL", t.Days, t.Hours, t.Minutes, t.Seconds, t.Milliseconds,
        Dbl(t.TotalHours), Dbl(t.TotalMinutes), Dbl(t.TotalSeconds), Q(t.ToString("c")), Q(t.ToString("g", Inv)), Q(t.ToString("G", Inv)),
        Q(String.Format(Inv, "{0:0} days", t.Days, t.Hours, t.TotalHours, t.Minutes, t.TotalMinutes, t.Seconds)),
        Q(String.Format(Inv, "{2:0} hours", t.Days, t.Hours, t.TotalHours, t.Minutes, t.TotalMinutes, t.Seconds)),
        Q(String.Format(Inv, "{3:0}:{5:00}", t.Days, t.Hours, t.TotalHours, t.Minutes, t.TotalMinutes, t.Seconds)));
    }
    Console.WriteLine("// seconds -> ticks");
    foreach (double s in new double[] { -0.0005, 0.0005, 0.0015, 2.0004999, 1.2345678, 0.1, -2.5e-4, 1.0005, 922337203685.477, 922337203685.4775, 1e20, double.PositiveInfinity, double.NaN }) {
      string r;
      try { r = TimeSpan.FromSeconds(s).Ticks.ToString(Inv) + "LL, kNone"; }
      catch (OverflowException) { r = "0, kOverflow"; }
      catch (ArgumentException) { r = "0, kNaN"; }
      Console.WriteLine("    {{{0}, {1}}},", Dbl(s), r);
    }
    Console.WriteLine("// custom span formats: format, 125.5 s, -125.5 s, 1 d 2 h 3 m 4.05 s");
    foreach (var f in new[] { @"mm\:ss", @"m\:ss", @"hh\:mm\:ss", "%m", @"d\.hh\:mm\:ss\.fff", @"ss\.FFF", "'x'mm", "\"q\\\"\"ss", "hh", @"\x\:\y", "fffffff", "FFFFFFF", "dddddddd",
                                 "mm:ss", "mmm", "ffffffff", "ddddddddd", "hh:", "\\", "'abc", "mm mm", "%%", "t", "T", "x" }) {
      string r;
      try {
        r = Q(TimeSpan.FromSeconds(125.5).ToString(f)) + ", " + Q(TimeSpan.FromSeconds(-125.5).ToString(f)) + ", " + Q(new TimeSpan(1, 2, 3, 4, 50).ToString(f));
      } catch (FormatException e) { r = "nullptr, nullptr, " + Q(e.Message); }
      Console.WriteLine("    {{{0}, {1}}},", Q(f), r);
    }
    Console.WriteLine();
  }

  static void Parsing() {
    Console.WriteLine("// int parsing");
    foreach (var s in new[] { "1", " 1 ", "+1", "-1", "1x", "", "  ", "+-1", "0x10", "1,000", "1.0", "2147483647", "2147483648", "-2147483648", "-2147483649", "\t7\n", " - 1", "- 1", "-0", "00012", "1e3", "\u00a05", "99999999999999999999" }) {
      int v; bool ok = int.TryParse(s, NumberStyles.Integer, Inv, out v);
      Console.WriteLine("    {{{0}, {1}, {2}}},", Q(s), ok ? "true" : "false", v == int.MinValue ? "INT32_MIN" : v.ToString(Inv));
    }
    Console.WriteLine("// real parsing");
    foreach (var s in new[] { "1.2345", "1,5", "-1.5", " 2.5 ", "1e3", "1.", "..5", ".5", "NaN", "Infinity", "-Infinity", "1.2346E+006", "+1.5", "1,000.5", "0x1", "1e400", "1e-400", "", "-", "1e", "1e+", "12.3457", "0.30000000000000004", "1.5e", "e5", "1 5" }) {
      double v; bool ok = double.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, Inv, out v);
      float f; bool okf = float.TryParse(s, NumberStyles.Float | NumberStyles.AllowThousands, Inv, out f);
      Console.WriteLine("    {{{0}, {1}, {2}, {3}, {4}}},", Q(s), ok ? "true" : "false", ok ? Dbl(v) : "0.0", okf ? "true" : "false", okf ? Flt(f) : "0.0f");
    }
    Console.WriteLine();
  }

  static void Main() {
    Numbers();
    Composites();
    Spans();
    Parsing();
  }
}
