#include "chart_tool/tool_options.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <set>
#include <string_view>
#include <vector>

#include "chart_tool/tool_messages.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "common/message_text.hpp"
#include "places/city_search.hpp"
#include "platform/leaving.hpp"

namespace zenovar {

namespace {

constexpr const char* Description =
    "zenovar-chart computes the Sun, the Moon and the planets for one date, hour and place,\n"
    "as the planetarium's chart does, without the dialogue. Each value is read and checked\n"
    "as the dialogue's answer would be; a refused value, like any other usage error, ends\n"
    "the tool before any output with one line naming the option and exit status 2.\n"
    "Without --json the positions are written as a plain table.\n"
    "The images show the chart the program draws: frame, text lines, the Sun, the Moon, the\n"
    "planets, the catalogue's stars (ZENOVAR.DAT) for options 2 and 3, the objects of\n"
    "--object-file for option 3, and DONE; the SVGs draw it from its own strokes, sharp at any\n"
    "size, and --paper makes the pictures black on white. A file that cannot be read ends the\n"
    "tool as it ends the program, with its fault report on standard error, exit status 1 and\n"
    "no output.\n"
    "Each FILE is written whole or not at all: a new file, renamed over the old one once\n"
    "complete, with the old one's permissions (a link stays a link to the new file, made\n"
    "where the link leads if not there yet; other hard links to the old file keep the old\n"
    "content). A folder, a device, a named pipe, a loop of links or a file you may not write\n"
    "is never written. FILE - is standard output, instead of the positions; two outputs\n"
    "cannot share one FILE, also through links, nor can an output be a file the run reads\n"
    "(the object file, the catalogue) or the file standard output goes to.\n"
    "--sky real computes every place instead from the real sky of the date (ERFA: the IAU's\n"
    "SOFA algorithms; apparent, seen from the place, refracted by standard air), for any\n"
    "instant from 1800-01-01 0 h to 2200-12-31 24 h UT of the Gregorian calendar, a west\n"
    "longitude from -180 to 360 counted fully and a latitude from -90 to 90; the catalogue's\n"
    "and the object file's places are taken as J2000. --sky both draws the program's own\n"
    "chart (its ranges) with a line from each body to a small square at its real place.\n"
    "Every output of --sky real and --sky both names its sky.";

// Every option, its text kept in `texts`.
void AddOptions(CLI::App& app, OptionTexts& texts) {
    app.set_version_flag("--version", std::string(ChartToolName) + " " ZENOVAR_VERSION, "show the version and exit");
    for (std::size_t i = 0; i < std::size(RangeOptions); ++i) {
        const ParameterRange& range = *RangeOptions[i];
        app.add_option("--" + std::string(range.option), texts.numbers[i],
                       std::string(range.description) + ", " + range.bounds());
    }
    app.add_option("--city", texts.city,
                   "the place as a city of the built-in table, \"NAME\" or \"NAME, CC\" with its ISO country "
                   "code (letter case and accents do not matter): its latitude, longitude and time zone, "
                   "instead of --latitude and --west-longitude")
        ->type_name("NAME");
    app.add_option("--time-zone", texts.timeZone,
                   "the place's time zone as tzdata names it (e.g. America/Denver), with --latitude and "
                   "--west-longitude, for --local-time")
        ->type_name("AREA/CITY");
    app.add_option("--local-time", texts.localTime,
                   "the date and time on the place's clocks, \"YYYY-MM-DD HH:MM\", instead of --year ... --hour: "
                   "turned into UT by the time-zone database")
        ->type_name("TIME");
    app.add_flag("--now", texts.now, "the machine's clock, to the second, instead of --year ... --hour");
    app.add_flag("--list-cities", texts.listCities,
                 "write the cities --city knows, \"Name, CC\" a line, most populous first, and exit");
    app.add_option("--horizon", texts.horizon,
                   "direction faced: N, E, S or W (lower case accepted); with --sky real it may be left out: "
                   "S north of the equator, N south of it");
    app.add_option("--option", texts.option,
                   "1 solar system only, 2 with the catalogue stars, 3 also the object file; "
                   "other numbers mean 2 (default 1)");
    app.add_option("--sky", texts.sky,
                   "1980: the program's own method (default); real: the real sky of the date, 1800 to 2200; "
                   "both: the program's chart with each body's real place beside its own")
        ->type_name("SKY");
    app.add_option("--object-file", texts.objectFile, "object list file, required with --option 3")
        ->type_name("FILE");
    app.add_flag("--json", texts.json,
                 "write one JSON object: the sky values and the bodies of slots 1, 2 and 4 to 11");
#ifndef __EMSCRIPTEN__
    app.add_option("--png", texts.output(Output::Png),
                   "write the 640 x 200 chart as a one-bit PNG, set pixels white on black")
        ->type_name("FILE");
#endif
    app.add_option("--pbm", texts.output(Output::Pbm),
                   "write the 640 x 200 chart as a binary PBM (P4), 1 = set pixel (a viewer shows set pixels black)")
        ->type_name("FILE");
#ifndef __EMSCRIPTEN__
    app.add_option("--png-aspect", texts.output(Output::PngAspect),
                   "write the chart as a 640 x 480 PNG with the original 4:3 look: output row r "
                   "repeats chart row floor(r * 200 / 480)")
        ->type_name("FILE");
#endif
    app.add_option("--svg", texts.output(Output::Svg),
                   "write the chart as SVG drawn from its own strokes (lines, the font's strokes, single-pixel "
                   "stars as squares), in the 640 x 200 coordinates of the chart, set pixels white on black")
        ->type_name("FILE");
    app.add_option("--svg-aspect", texts.output(Output::SvgAspect),
                   "write the same SVG sized 640 x 480 with the original 4:3 look, its drawing stretched to "
                   "fill it (preserveAspectRatio=\"none\")")
        ->type_name("FILE");
    app.add_flag("--paper", texts.paper,
                 "black on white, for printing: the pictures of " + std::string(PaperPictures) +
                     " (a PBM shows black on white already)");
    app.add_option("--report", texts.output(Output::Report),
                   "write the solar system data report as the printer would receive it, carriage "
                   "returns included")
        ->type_name("FILE");

    app.add_option("--frames", texts.frames,
                   "a night of N charts, from 1 to 10000: the first at the date and hour given, each next one "
                   "--every minutes later (the date rolls on past 24 h as the calendar does)")
        ->type_name("N");
    app.add_option("--every", texts.every, "minutes between frames, greater than 0 (e.g. 15 or 7.5), with --frames")
        ->type_name("MINUTES");
#ifndef __EMSCRIPTEN__
    app.add_option("--gif", texts.gif,
                   "write the frames as one looping animated GIF, 640 x 480 as --png-aspect, set pixels white on black")
        ->type_name("FILE");
    app.add_option("--delay", texts.delay,
                   "milliseconds each frame shows, for --gif (in tens) and --play (default 100)")
        ->type_name("MS");
    app.add_flag("--play", texts.play,
                 "play the frames in this terminal, looping: q or Escape ends, Space pauses, the left and right "
                 "arrows step while paused (a single chart stands until q); standard output must be the terminal");
    app.add_flag("--red", texts.red,
                 "with --play: the chart and the player's lines red on black, for eyes used to the dark");
#endif
}

// Whether the option of this long name takes a value (false for a flag or an unknown name).
bool TakesValue(const CLI::App& app, std::string_view name) {
    for (const CLI::Option* option : app.get_options())
        for (const std::string& longName : option->get_lnames())
            if (longName == name) return option->get_items_expected_max() > 0;
    return false;
}

// The arguments as CLI11 is to read them. An option joined to an empty value ("--latitude=")
// has that empty value: it becomes "--latitude" and "", so that the next argument is not taken
// as its value instead.
std::vector<std::string> WithEmptyValuesSplit(const CLI::App& app, int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        const std::string& argument = arguments[i];
        if (argument.size() < 4 || argument.compare(0, 2, "--") != 0 || argument.back() != '=') continue;
        const std::string name = argument.substr(2, argument.size() - 3);
        if (!TakesValue(app, name)) continue;
        arguments[i] = "--" + name;
        arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
        ++i;
    }
    return arguments;
}

// An option that takes a value, given last or followed by another option ("--latitude --json"),
// has none: the next option is not taken as its value. A value that starts with "--" can still
// be given joined, as --option=value.
std::optional<std::string> OptionWithoutValue(const CLI::App& app, const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        if (argument.compare(0, 2, "--") != 0 || !TakesValue(app, argument.substr(2))) continue;
        if (i + 1 == arguments.size() || arguments[i + 1].compare(0, 2, "--") == 0) return argument;
    }
    return std::nullopt;
}

// The edits (a letter added, taken away, changed, or two neighbours swapped) from a to b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1] ? 1 : 0)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The option a mistyped name most likely meant: the one it begins, if only one, else the
// nearest within two edits; empty when none is near.
std::string NearestOption(const std::string& name, const std::vector<std::string>& names) {
    std::vector<std::string> begun;
    for (const std::string& known : names)
        if (known.compare(0, name.size(), name) == 0) begun.push_back(known);
    if (begun.size() == 1) return begun.front();
    std::string nearest;
    std::size_t best = 3;
    for (const std::string& known : names) {
        if (const std::size_t distance = EditDistance(name, known); distance < best) {
            best = distance;
            nearest = known;
        }
    }
    return nearest;
}

#ifdef __EMSCRIPTEN__
// The options of the tool on this machine that this build has not, and what takes their place.
struct AbsentOption {
    std::string_view name, instead;
};
constexpr AbsentOption AbsentOptions[] = {
    {"png", "--pbm writes the chart"},           {"png-aspect", "--pbm writes the chart"},
    {"gif", "the page plays the night itself"},  {"delay", "the page plays the night itself"},
    {"play", "the page plays the night itself"},     {"red", "the page plays the night itself"},
};
#endif

// The first option the tool does not know, or knows but finds given twice, as the tool's own
// one line: the parser's words for these name its workings, not the user's slip.
std::optional<std::string> UnknownOrRepeatedOption(const CLI::App& app, const std::vector<std::string>& arguments) {
    std::vector<std::string> names;
    std::vector<bool> takesValue;
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back(name);
            takesValue.push_back(option->get_items_expected_max() > 0);
        }
    }
    std::vector<int> given(names.size(), 0);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        if (argument.size() <= 2 || argument.compare(0, 2, "--") != 0) continue;
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const auto known = std::find(names.begin(), names.end(), name);
        if (known == names.end()) {
#ifdef __EMSCRIPTEN__
            for (const AbsentOption& absent : AbsentOptions)
                if (absent.name == name) return "--" + name + " is not part of this build; " + std::string(absent.instead);
#endif
            const std::string nearest = NearestOption(name, names);
            return "unknown option --" + EscapedForMessage(name) +
                   (nearest.empty() ? "; see --help" : "; did you mean --" + nearest + "?");
        }
        const auto at = static_cast<std::size_t>(known - names.begin());
        if (++given[at] == 2) return "--" + name + " given twice";
        // The value given as the next argument is not an option, whatever it looks like.
        if (takesValue[at] && equals == std::string::npos) ++i;
    }
    return std::nullopt;
}

}  // namespace

ReadOptions ReadCommandLine(int argc, char** argv) {
    ReadOptions read;
    CLI::App app{Description, std::string(ChartToolName)};
    AddOptions(app, read.texts);

    // Usage errors are one line naming the option at fault, like refusals.
    std::vector<std::string> arguments = WithEmptyValuesSplit(app, argc, argv);
    if (const auto problem = UnknownOrRepeatedOption(app, arguments)) {
        ToolMessage(*problem);
        read.endStatus = exit_status::Usage;
        return read;
    }
    // The list stands alone: it needs none of the chart's options.
    const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
    if (std::find(arguments.begin() + 1, optionsEnd, "--list-cities") != optionsEnd) {
        std::set<std::string> written;
        for (const City& city : BuiltInCities())
            if (written.insert(CityText(city)).second) std::cout << CityText(city) << '\n';
        read.endStatus = StatusAfterStandardOutput(0);
        return read;
    }
    if (const auto option = OptionWithoutValue(app, arguments)) {
        ToolMessage(*option + " needs a value; see --help");
        read.endStatus = exit_status::Usage;
        return read;
    }
    try {
        // CLI11 takes a vector of arguments last first, without the program's name.
        std::reverse(arguments.begin(), arguments.end());
        arguments.pop_back();
        app.parse(arguments);
        read.texts.horizonGiven = app.count("--horizon") > 0;
        for (std::size_t i = 0; i < std::size(RangeOptions); ++i)
            read.texts.numberGiven[i] = app.count("--" + std::string(RangeOptions[i]->option)) > 0;
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        read.endStatus = StatusAfterStandardOutput(0);
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        read.endStatus = StatusAfterStandardOutput(0);
    } catch (const CLI::ParseError& error) {
        ToolMessage(EscapedForMessage(error.what()) + "; see --help");
        read.endStatus = exit_status::Usage;
    }
    return read;
}

}  // namespace zenovar
