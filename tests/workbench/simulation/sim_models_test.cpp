#include "simulation/sim_models.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ini_file.h"

namespace {
ListingEntry entry(const std::string& line) { return *ParseListingLine(line); }
}  // namespace

TEST(PinModel, DirectionsAndLevelsFromRegisters) {
  SimRegisters tris{"port", "tris", ""};
  PinModel pins;
  pins.ApplyRegister("trisa", 15, tris);
  for (int b = 0; b < 8; ++b) EXPECT_EQ(pins.Pin(b).direction, b < 4 ? 0 : 1) << b;

  SimRegisters ddr;
  PinModel p;
  p.ApplyRegister("ddra", 15, ddr);
  for (int b = 0; b < 8; ++b) EXPECT_EQ(p.Pin(b).direction, b < 4 ? 1 : 0) << b;
  p.Pin(5).level = '1';  // an input keeps its level
  EXPECT_TRUE(p.ApplyRegister("porta", 1, ddr));
  EXPECT_EQ(p.Pin(0).level, '1');
  EXPECT_EQ(p.Pin(1).level, '0');
  EXPECT_EQ(p.Pin(5).level, '1');
  EXPECT_TRUE(p.LevelChanged(0));
  p.Drawn();
  EXPECT_FALSE(p.LevelChanged(0));
  EXPECT_FALSE(p.ApplyRegister("compteur", 1, ddr));

  EXPECT_FALSE(p.Moins());
  EXPECT_TRUE(p.Plus());
  EXPECT_TRUE(p.Plus());
  EXPECT_FALSE(p.Plus());
  EXPECT_EQ(p.PinCount(), 48);
}

// The pins follow the registers of the controller the program was routed for: an input
// register of its own (pind) gives the input pins' levels and leaves the outputs alone.
TEST(PinModel, RegistersOfTheProgramsController) {
  const std::string data = std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Filieres/";
  const IniFile simulator(data + "Tavrin.ini");
  struct Case {
    const char* toolchain;
    const char *port, *dir, *read;
  } cases[] = {{"C Atmel ATmega32 avr-gcc.ini", "port", "ddr", "pin"},
               {"C PIC16F877A SDCC.ini", "port", "tris", ""},
               {"Tavrin.ini", "port", "ddr", ""},
               {"Pascal Free Pascal.ini", "port", "ddr", ""}};
  for (const Case& c : cases) {
    const IniFile toolchain(data + c.toolchain);
    const SimRegisters r = SimRegistersFor(&toolchain, simulator);
    EXPECT_EQ(r.portName, c.port) << c.toolchain;
    EXPECT_EQ(r.dirName, c.dir) << c.toolchain;
    EXPECT_EQ(r.readName, c.read) << c.toolchain;
  }
  EXPECT_EQ(SimRegistersFor(nullptr, simulator).dirName, "ddr");

  const SimRegisters avr{"port", "ddr", "pin"};
  PinModel p;
  p.ApplyRegister("DDRD", 0x01, avr);
  p.ApplyRegister("PORTD", 0x01, avr);
  EXPECT_TRUE(p.ApplyRegister("PIND", 0x04, avr));
  EXPECT_EQ(p.Pin(PinModel::index('d', 2)).level, '1');
  EXPECT_EQ(p.Pin(PinModel::index('d', 0)).level, '1');  // an output keeps its port level
  EXPECT_TRUE(p.ApplyRegister("PIND", 0x00, avr));
  EXPECT_EQ(p.Pin(PinModel::index('d', 2)).level, '0');
  EXPECT_EQ(p.Pin(PinModel::index('d', 0)).level, '1');
  EXPECT_FALSE(p.ApplyRegister("pind", 0x04, SimRegisters{}));  // no input registers there
}

// Every port from A to F drives its own eight pins; other names are no port.
TEST(PinModel, EveryPortDrivesItsOwnPins) {
  SimRegisters ddr;
  PinModel p;
  for (char port = 'a'; port <= 'f'; ++port) {
    ASSERT_TRUE(p.ApplyRegister(std::string("ddr") + port, 0xFF, ddr)) << port;
    ASSERT_TRUE(p.ApplyRegister(std::string("port") + port, 0x81 + (port - 'a') * 2, ddr)) << port;
  }
  for (char port = 'a'; port <= 'f'; ++port) {
    const int value = 0x81 + (port - 'a') * 2;
    for (int b = 0; b < 8; ++b)
      EXPECT_EQ(p.Pin(PinModel::index(port, b)).level, (value >> b) & 1 ? '1' : '0') << port << b;
  }
  EXPECT_FALSE(p.ApplyRegister("ddrg", 0xFF, ddr));
  EXPECT_FALSE(p.ApplyRegister("portg", 0xFF, ddr));
  EXPECT_FALSE(p.ApplyRegister("ddr", 0xFF, ddr));
  // A variable as long as a register name, or beginning with one, drives no pin.
  for (const char* name : {"code", "paste", "ddrab", "portab"}) EXPECT_FALSE(p.ApplyRegister(name, 0, ddr)) << name;
  EXPECT_EQ(p.Pin(PinModel::index('e', 0)).level, '1');
  EXPECT_EQ(p.Pin(PinModel::index('b', 0)).level, '1');
}

TEST(VarGridModel, FiltersColoursPerNameAndBase) {
  SimRegisters regs;
  PinModel pins;
  VarGridModel grid;
  VarGridModel::Filter f;
  f.file = "Source_C.tmp";
  auto read = [&](std::vector<std::string> globals, std::vector<std::string> locals) {
    grid.BeginReading();
    for (auto& l : globals) grid.AddListing(entry(l), true, f, regs, &pins);
    for (auto& l : locals) grid.AddListing(entry(l), false, f, regs, &pins);
    grid.EndReading();
  };
  read({"Source_C.tmp 1 0x7f00 Aucun N 3 3", "stdio.h 9 0x7f00 Aucun BUFSIZ 1024 400",
        "Source_C.tmp 2 0x7f00 unsigned char porta 0 0", "Source_C.tmp 3 0x7f00 int x 10 a"},
       {"Source_C.tmp 7 0x7f00 int i 1 1"});
  ASSERT_EQ(grid.Rows().size(), 4u);  // the header's constant is not the program's
  EXPECT_EQ(grid.Rows()[0].name, "N");
  EXPECT_EQ(grid.Rows()[3].scope, "Locale");
  EXPECT_FALSE(grid.Rows()[2].changed);

  // A local of another function landing on the same row is not shown as changed; the
  // global whose value moved is.
  read({"Source_C.tmp 1 0x7f00 Aucun N 3 3", "Source_C.tmp 2 0x7f00 unsigned char porta 1 1",
        "Source_C.tmp 3 0x7f00 int x 11 b"},
       {"Source_C.tmp 9 0x7f00 int k 5 5"});
  EXPECT_TRUE(grid.Rows()[1].changed);
  EXPECT_TRUE(grid.Rows()[2].changed);
  EXPECT_FALSE(grid.Rows()[3].changed);

  grid.SetBase(1);
  EXPECT_EQ(grid.Rows()[2].shown, "0x0B");
  grid.SetBase(0);
  EXPECT_EQ(grid.Rows()[2].shown, "11");

  // Constants hidden; registers only in the pin view.
  f.constants = false;
  f.registers = false;
  read({"Source_C.tmp 1 0x7f00 Aucun N 3 3", "Source_C.tmp 2 0x7f00 unsigned char porta 1 1"}, {});
  EXPECT_TRUE(grid.Rows().empty());
  EXPECT_EQ(grid.RawValueOf("porta"), std::nullopt);
}

// Of the simulator header's variables only the simulated time shows; a new program starts
// with an empty grid.
TEST(VarGridModel, ShowsTheSimulatedTimeAndForgetsTheProgramOnClear) {
  SimRegisters regs;
  VarGridModel grid;
  VarGridModel::Filter f;
  f.file = "Source_C.tmp";
  grid.BeginReading();
  for (const char* l : {"plexosim.h 13 0x7f00 long plexo_temps_us 500000 7a120",
                        "plexosim.h 14 0x7f00 unsigned char plexo_inter 0 0", "ATmega32.h 20 0x7f00 unsigned char TIMSK 0 0",
                        "Source_C.tmp 2 0x7f00 unsigned char PORTB 1 1"})
    grid.AddListing(entry(l), true, f, regs, nullptr);
  grid.EndReading();
  ASSERT_EQ(grid.Rows().size(), 2u);
  EXPECT_EQ(grid.Rows()[0].name, "plexo_temps_us");
  EXPECT_EQ(grid.Rows()[0].raw, "500000");
  grid.Clear();
  EXPECT_TRUE(grid.Rows().empty());
}

// An input register reads the chip's pins: an input left alone reads 1 while its pull-up is
// on and keeps its level otherwise; one the student drives keeps the level driven; an output
// reads its port bit.
TEST(PinModel, InputRegisterReadsThePins) {
  struct Case {
    const char* what;
    int64_t input, port, direction;
    uint8_t driven;
    bool tris;
    int64_t reads;
  } cases[] = {
      {"pull-up on, button released", 0x00, 0x04, 0x00, 0x00, false, 0x04},
      {"pull-up on, button pressed", 0x00, 0x04, 0x00, 0x04, false, 0x00},
      {"pressed then released", 0x04, 0x04, 0x00, 0x04, false, 0x04},
      {"no pull-up keeps its level", 0x02, 0x00, 0x00, 0x00, false, 0x02},
      {"outputs read their port bits", 0xF0, 0x05, 0x0F, 0x00, false, 0xF5},
      {"outputs and a pulled-up input", 0x00, 0x05, 0x01, 0x00, false, 0x05},
      {"direction bits inverted", 0x00, 0x05, 0xFE, 0x00, true, 0x05},
      {"the upper bits too", 0x00, 0x80, 0x00, 0x00, false, 0x80},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChipInputValue(c.input, c.port, c.direction, c.driven, c.tris), c.reads) << c.what;
}

// The pins a click drives are known by port; a reset makes every pin an input nobody drives,
// and the registers last listed are found whatever the case of their names.
TEST(PinModel, DrivenPinsAndListedRegisters) {
  const SimRegisters avr{"port", "ddr", "pin"};
  PinModel p;
  p.ApplyRegister("DDRD", 0x01, avr);
  p.ApplyRegister("PIND", 0x04, avr);
  p.Drive(PinModel::index('d', 2));
  p.Drive(PinModel::index('b', 7));
  EXPECT_EQ(p.DrivenMask('d'), 0x04);
  EXPECT_EQ(p.DrivenMask('b'), 0x80);
  EXPECT_EQ(p.DrivenMask('a'), 0x00);
  ASSERT_TRUE(p.RegisterValue("pind"));
  EXPECT_EQ(p.RegisterValue("pind")->name, "PIND");
  EXPECT_EQ(p.RegisterValue("pind")->value, 0x04);
  EXPECT_FALSE(p.RegisterValue("portd"));
  EXPECT_EQ(p.Pin(PinModel::index('d', 0)).direction, 1);
  p.Init('0', true);
  EXPECT_EQ(p.Pin(PinModel::index('d', 0)).direction, 0);
  EXPECT_EQ(p.DrivenMask('d'), 0x00);
  EXPECT_FALSE(p.RegisterValue("PIND"));
}
